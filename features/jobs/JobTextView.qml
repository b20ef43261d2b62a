import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A posting text as its headings, bullets and paragraphs.
ColumnLayout {
    id: root

    required property var blocks

    spacing: Theme.spaceXs

    // A positioner, not the layout: these items are made anew whenever the data reloads, and a Qt
    // 6.4 layout moved while its Repeater replaces its items reads an item already being destroyed
    // (a crash).
    Column {
        id: blockItemsBox

        Layout.fillWidth: true
        visible: blockItems.count > 0
        spacing: Theme.spaceXs

        Repeater {
            id: blockItems

            model: root.blocks

            Item {
                id: block

                required property var modelData

                width: blockItemsBox.width
                implicitHeight: block.modelData.kind === "bullet" ? bulletRow.implicitHeight : text.implicitHeight + (block.modelData.kind === "heading" ? Theme.spaceS : Theme.spaceXs)

                Label {
                    id: text

                    visible: block.modelData.kind !== "bullet"
                    y: block.modelData.kind === "heading" ? Theme.spaceS : 0
                    width: block.width
                    text: block.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: block.modelData.kind === "heading" ? Theme.titleSmall : Theme.bodyMedium
                    color: VeltoColors.text
                    Accessible.role: block.modelData.kind === "heading" ? Accessible.Heading : Accessible.StaticText
                }
                RowLayout {
                    id: bulletRow

                    visible: block.modelData.kind === "bullet"
                    width: block.width
                    spacing: Theme.spaceS

                    Label {
                        Layout.alignment: Qt.AlignTop
                        text: "•"
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        Accessible.ignored: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: block.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
}
