import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A round avatar: the picture when it loads, else the initials on their tone. Taps reach the
// caller only once a picture is shown.
Item {
    id: root

    property url source
    property string initials
    property real size: 40
    property bool tappable: false
    property string tapLabel: "Lihat foto profil"

    signal tapped

    readonly property bool showsPicture: picture.status === Image.Ready || (picture.status === Image.Loading && picture.hadFrame)

    implicitWidth: root.size
    implicitHeight: root.size

    Rectangle {
        objectName: "avatarInitials"
        anchors.fill: parent
        radius: width / 2
        visible: !root.showsPicture
        color: UiKit.avatarBackground(root.initials, VeltoColors.isDark)

        Label {
            anchors.centerIn: parent
            text: root.initials
            textFormat: Text.PlainText
            color: UiKit.avatarForeground(root.initials, VeltoColors.isDark)
            font.pixelSize: root.size * 0.36
            font.weight: Font.Bold
            font.letterSpacing: -0.2
        }
    }
    Image {
        id: picture

        property bool hadFrame: false

        anchors.fill: parent
        visible: root.showsPicture
        source: root.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: UiKit.decodePx(root.size, Screen.devicePixelRatio) // qmllint disable
        onStatusChanged: if (status === Image.Ready)
            hadFrame = true
        // The photo is cut round on the graphics card; the software renderer (offscreen tests)
        // has no shader effects and draws it square.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.effect: ShaderEffect {
            // One pixel as a share of the radius: the rim is smoothed over one pixel. The effect
            // is made from a component of its own: it reaches the avatar by its id.
            readonly property real edge: 2 / Math.max(1, root.size) // qmllint disable unqualified

            fragmentShader: "qrc:/velto/widgets/shaders/round_mask.frag.qsb"
        }
    }
    TapHandler {
        enabled: root.tappable && root.showsPicture
        onTapped: root.tapped()
    }
    Accessible.role: root.tappable && root.showsPicture ? Accessible.Button : Accessible.Graphic
    Accessible.name: root.tappable && root.showsPicture ? root.tapLabel : root.initials
}
