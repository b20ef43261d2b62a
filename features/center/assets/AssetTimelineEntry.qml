import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// One entry of an asset's history: a dot coloured by its kind on a line to the next entry, then
// the kind, the note, the borrower and the time.
Item {
    id: root

    // {label, note, to, at, tone, last}
    required property var entry

    implicitHeight: texts.implicitHeight + Theme.spaceM

    Rectangle {
        id: dot

        x: (Theme.spaceXlXxl - width) / 2
        y: Theme.spaceXxs
        width: Theme.spaceM
        height: Theme.spaceM
        radius: width / 2
        color: root.entry.tone === "muted" ? VeltoColors.muted : CenterUi.tone(root.entry.tone)
        border.width: Theme.spaceXxs
        border.color: VeltoColors.surface
    }
    Rectangle {
        visible: !root.entry.last
        anchors.horizontalCenter: dot.horizontalCenter
        anchors.top: dot.bottom
        anchors.bottom: parent.bottom
        width: Theme.spaceXxs
        color: VeltoColors.line
    }
    Column {
        id: texts

        x: Theme.spaceXlXxl
        width: parent.width - Theme.spaceXlXxl
        spacing: Theme.spaceXxs

        Label {
            width: parent.width
            text: root.entry.label
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.listTitle
            color: VeltoColors.text
        }
        Label {
            width: parent.width
            visible: root.entry.note.length > 0
            text: root.entry.note
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        Label {
            width: parent.width
            visible: root.entry.to.length > 0
            text: root.entry.to
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        Label {
            width: parent.width
            text: root.entry.at
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
}
