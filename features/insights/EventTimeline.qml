pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A record's history as a rail of dots: what happened, who and when, and its note.
Column {
    id: root

    // [{title, line, note}]
    required property var events

    Repeater {
        model: root.events

        Item {
            id: entry

            required property var modelData
            required property int index

            width: root.width
            implicitHeight: texts.implicitHeight + Theme.spaceSM

            Rectangle {
                id: dot

                y: Theme.spaceXs
                width: Theme.spaceSM
                height: width
                radius: width / 2
                color: VeltoColors.ink3
            }
            Rectangle {
                visible: entry.index < root.events.length - 1
                x: (dot.width - width) / 2
                y: dot.y + dot.height + Theme.spaceXs
                width: Theme.sizeOutlineStrong
                height: entry.height - y
                color: VeltoColors.line
            }
            ColumnLayout {
                id: texts

                x: dot.width + Theme.spaceM
                width: entry.width - x
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.line
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
                Label {
                    visible: entry.modelData.note.length > 0
                    Layout.fillWidth: true
                    text: entry.modelData.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
    }
}
