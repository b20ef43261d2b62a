import QtQuick
import Velto.Core
import Velto.Widgets

// A square in a feature's colour ("#RRGGBB", else ink3), with its own SVG icon when it has one.
Rectangle {
    id: root

    property url iconSource
    property string colorText
    property real size: 40
    property real cornerRadius: 0.3 * root.size

    implicitWidth: root.size
    implicitHeight: root.size
    radius: root.cornerRadius
    color: UiKit.iconColor(root.colorText, VeltoColors.isDark)
    clip: true

    Image {
        objectName: "appIconImage"
        anchors.fill: parent
        visible: String(root.iconSource).length > 0 && status === Image.Ready
        source: root.iconSource
        sourceSize.width: root.size // qmllint disable
        sourceSize.height: root.size // qmllint disable
        asynchronous: true
    }
}
