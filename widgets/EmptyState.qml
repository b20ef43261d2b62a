import QtQuick
import QtQuick.Controls
import Velto.Core

// The empty panel: a tinted icon square, a heading, an optional message and an optional
// outlined action button; smaller when compact.
Entrance {
    id: root

    property string glyph
    property string title
    property string message
    property string actionLabel
    property string actionGlyph: Theme.iconAdd
    property bool hasAction: false
    property color tone: VeltoColors.ink3
    property bool compact: false

    signal action

    index: 0
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        topPadding: root.compact ? Theme.spaceL : Theme.spaceXxxxl
        bottomPadding: root.compact ? Theme.spaceL : Theme.spaceXxxxl
        leftPadding: Theme.spaceXxl
        rightPadding: Theme.spaceXxl

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.compact ? 52 : 64
            height: width
            radius: root.compact ? Theme.radiusControl : Theme.radiusFab
            color: VeltoColors.tint(root.tone, 0.1)

            KitIcon {
                objectName: "emptyIcon"
                anchors.centerIn: parent
                glyph: root.glyph
                size: root.compact ? 24 : 30
                tone: root.tone
            }
        }
        Item {
            width: 1
            height: root.compact ? Theme.spaceM : Theme.spaceLXl
        }
        Label {
            objectName: "emptyTitle"
            width: parent.width - 2 * Theme.spaceXxl
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: root.compact ? Theme.emptyTitleCompact : Theme.emptyTitle
            Accessible.role: Accessible.Heading
        }
        Item {
            visible: root.message.length > 0
            width: 1
            height: Theme.spaceXsS
        }
        Label {
            objectName: "emptyMessage"
            visible: root.message.length > 0
            width: Math.min(340, parent.width - 2 * Theme.spaceXxl)
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.emptyMessage
        }
        Item {
            visible: button.visible
            width: 1
            height: Theme.spaceLXl
        }
        KitButton {
            id: button

            objectName: "emptyAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.hasAction && root.actionLabel.length > 0
            text: root.actionLabel
            glyph: root.actionGlyph
            buttonHeight: Theme.sizeOutlinedButton
            onClicked: root.action()
        }
    }
}
