import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A fenced code block: dark in both themes, its language (or "kode") and a copy button above
// the unwrapped code, which scrolls sideways.
Rectangle {
    id: root

    required property string code
    required property string language

    signal copy

    implicitHeight: head.height + 1 + codeText.implicitHeight
    radius: Theme.radiusControl
    color: Theme.aiCodeGround
    border.color: VeltoColors.isDark ? VeltoColors.line : Theme.transparent
    border.width: VeltoColors.isDark ? Theme.sizeHairline : 0
    clip: true

    Item {
        id: head

        width: parent.width
        height: Theme.sizeTap * 0.75

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM
            anchors.right: copyButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.language
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.chatInkOnAccent
            opacity: 0.72
            font: Theme.sans(11.5, Font.DemiBold, 0)
        }
        ToolButton {
            id: copyButton

            objectName: "copyCode"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: "Salin kode"
            ToolTip.visible: hovered
            ToolTip.text: "Salin kode"
            onClicked: root.copy()
            contentItem: KitIcon {
                glyph: Theme.iconCopy
                size: Theme.sizeIconTiny
                tone: Theme.chatInkOnAccent
                opacity: 0.85
            }
            background: Item {}
        }
    }
    Rectangle {
        y: head.height
        width: parent.width
        height: 1
        color: Qt.alpha(Theme.chatInkOnAccent, 0.08)
    }
    Flickable {
        y: head.height + 1
        width: parent.width
        height: codeText.implicitHeight
        contentWidth: codeText.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Text {
            id: codeText

            padding: Theme.spaceM
            text: root.code
            textFormat: Text.PlainText
            color: Theme.chatInkOnAccent
            font.family: "monospace"
            font.pixelSize: Theme.helper.pixelSize
            lineHeight: 1.45
        }
    }
}
