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
    }
    TapHandler {
        enabled: root.tappable && root.showsPicture
        onTapped: root.tapped()
    }
    Accessible.role: root.tappable && root.showsPicture ? Accessible.Button : Accessible.Graphic
    Accessible.name: root.tappable && root.showsPicture ? root.tapLabel : root.initials
}
