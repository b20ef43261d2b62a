import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One step of a claim's journey: a dot (green done, red rejected, grey waiting) on the line down
// to the next step, the label, the time and the reviewer's note.
RowLayout {
    id: root

    // {label, time, note, done, bad, last}
    property var step: ({})

    spacing: Theme.spaceM

    Item {
        Layout.preferredWidth: Theme.spaceXlXxl
        Layout.fillHeight: true

        Rectangle {
            id: dot

            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spaceXxs
            width: Theme.spaceML
            height: Theme.spaceML
            radius: width / 2
            color: root.step.done ? (root.step.bad ? VeltoColors.bad : VeltoColors.ok) : VeltoColors.line
        }
        Rectangle {
            visible: root.step.last !== true
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dot.bottom
            anchors.bottom: parent.bottom
            width: Theme.sizeOutlineStrong
            color: VeltoColors.line
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: root.step.last ? 0 : Theme.spaceM
        spacing: Theme.spaceXxs

        // The texts take the column's width, so the column stands beside its dot also when it
        // holds no note (a column of texts alone would be centred in the row).
        Label {
            objectName: "claimStep_" + (root.step.label ?? "")
            Layout.fillWidth: true
            text: root.step.label ?? ""
            textFormat: Text.PlainText
            font: Theme.listTitle
            color: root.step.done ? VeltoColors.text : VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            text: root.step.time ?? ""
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
        Rectangle {
            visible: (root.step.note ?? "").length > 0
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXs
            implicitHeight: note.implicitHeight + 2 * Theme.spaceS
            radius: Theme.radiusNote
            color: VeltoColors.paper2

            Label {
                id: note

                x: Theme.spaceM
                y: Theme.spaceS
                width: parent.width - 2 * Theme.spaceM
                text: "\u201C" + (root.step.note ?? "") + "\u201D"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.italic: true
                font.family: Theme.bodyCompact.family
                color: VeltoColors.text
            }
        }
    }
}
