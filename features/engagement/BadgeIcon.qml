import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A badge's picture at the size asked for; the drawn medal when there is no picture or it fails;
// a locked badge in greys at 45 % opacity.
Item {
    id: root

    required property var badge
    property real size: 56
    property bool locked: false

    readonly property bool hasPicture: (root.badge?.iconSource ?? "").length > 0 && picture.status !== Image.Error
    readonly property color shade: root.badge?.tint ?? Theme.accent
    // The greys come from a shader; Qt Quick's software renderer has none and would draw a
    // locked badge as nothing at all, so there the drawn medal takes its greys from its colours
    // and a picture stays in colour (still faint, and still locked by its disc).
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software
    readonly property bool greyedByHand: root.locked && !root.shaded

    implicitWidth: root.size
    implicitHeight: root.size
    opacity: root.locked ? 0.45 : 1
    Accessible.role: Accessible.Graphic
    Accessible.name: (root.badge?.name ?? "Lencana") + (root.locked ? " (terkunci)" : "")

    // The colour as the shader turns it: its Rec. 709 luma, alpha kept.
    function grey(c: color): color {
        const luma = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        return Qt.rgba(luma, luma, luma, c.a); // look: data
    }

    // The badge's own picture (or the drawn medal); a locked badge is that same picture turned to
    // greys by its luma.
    Item {
        anchors.fill: parent
        layer.enabled: root.locked && root.shaded
        layer.smooth: true
        layer.effect: ShaderEffect {
            fragmentShader: "shaders/luma_grey.frag.qsb"
        }

        // While the picture loads: a soft disc in the badge's colour.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: root.hasPicture && picture.status === Image.Loading
            color: Theme.fade(root.shade, 0.15)
        }
        DiagonalGradient {
            objectName: "badgeFallback"
            anchors.fill: parent
            radius: width / 2
            visible: !root.hasPicture
            startColor: root.greyedByHand ? root.grey(root.shade) : root.shade
            // Mixed 25 % toward black: darker by value, which scales red, green and blue alike.
            endColor: root.greyedByHand ? root.grey(Qt.darker(root.shade, 1 / 0.75)) : Qt.darker(root.shade, 1 / 0.75)

            KitIcon {
                anchors.centerIn: parent
                glyph: "military_tech"
                size: root.size * 0.55
                tone: Theme.textOnDark
            }
        }
        Image {
            id: picture

            anchors.fill: parent
            visible: status === Image.Ready
            source: root.badge?.iconSource ?? ""
            sourceSize: Qt.size(root.size, root.size)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
}
