import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A fenced code block: dark in both themes, its language (or "kode") and a copy button above
// the unwrapped code, which scrolls sideways. Long code comes as several pieces that read as one
// panel: a piece after the first has no header, and one before the last no rounded foot.
Rectangle {
    id: root

    required property string code
    required property string language
    property bool continues: false
    property bool continued: false

    signal copy

    // Code wider than the box gets a sideways scroll bar, for a mouse without a sideways wheel.
    readonly property bool wide: flick.width > 0 && codeText.implicitWidth > flick.width + 0.5
    function ensureBar() {
        if (root.wide && !flick.ScrollBar.horizontal)
            flick.ScrollBar.horizontal = bar.createObject(flick);
    }
    onWideChanged: root.ensureBar()
    Component.onCompleted: root.ensureBar()

    implicitHeight: head.height + (root.continues ? 0 : 1) + codeText.implicitHeight
    radius: root.continues || root.continued ? 0 : Theme.radiusControl
    color: Theme.aiCodeGround
    border.color: VeltoColors.isDark ? VeltoColors.line : Theme.transparent
    border.width: VeltoColors.isDark ? Theme.sizeHairline : 0
    clip: true

    Item {
        id: head

        visible: !root.continues
        width: parent.width
        height: root.continues ? 0 : Theme.sizeTap * 0.75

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
        visible: !root.continues
        y: head.height
        width: parent.width
        height: 1
        color: Qt.alpha(Theme.chatInkOnAccent, 0.08)
    }
    Component {
        id: bar

        ScrollBar {
            objectName: "aiCodeScrollBar"
        }
    }
    Flickable {
        id: flick

        y: head.height + (root.continues ? 0 : 1)
        width: parent.width
        height: codeText.implicitHeight
        contentWidth: codeText.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Text {
            id: codeText

            padding: Theme.spaceM
            topPadding: root.continues ? 0 : Theme.spaceM
            bottomPadding: root.continued ? 0 : Theme.spaceM
            text: root.code
            textFormat: Text.PlainText
            color: Theme.chatInkOnAccent
            font.family: "monospace"
            font.pixelSize: Theme.helper.pixelSize
            lineHeight: 1.45
        }
    }
}
