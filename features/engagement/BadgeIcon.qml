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
    readonly property color shade: root.locked ? (root.badge?.grey ?? VeltoColors.faint) : (root.badge?.tint ?? Theme.accent)

    implicitWidth: root.size
    implicitHeight: root.size
    opacity: root.locked ? 0.45 : 1
    Accessible.role: Accessible.Graphic
    Accessible.name: (root.badge?.name ?? "Lencana") + (root.locked ? " (terkunci)" : "")

    Rectangle {
        objectName: "badgeFallback"
        anchors.fill: parent
        radius: width / 2
        visible: !root.hasPicture || root.locked || picture.status !== Image.Ready
        opacity: root.hasPicture && !root.locked && picture.status === Image.Loading ? 0.15 : 1
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop {
                position: 0
                color: root.shade
            }
            GradientStop {
                position: 1
                color: Qt.darker(root.shade, 1.33)
            }
        }

        KitIcon {
            anchors.centerIn: parent
            visible: !root.hasPicture || root.locked || picture.status === Image.Error
            glyph: "military_tech"
            size: root.size * 0.55
            tone: Theme.textOnDark
        }
    }
    Image {
        id: picture

        anchors.fill: parent
        visible: !root.locked && status === Image.Ready
        source: root.badge?.iconSource ?? ""
        sourceSize: Qt.size(root.size, root.size)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
