import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A key figure: its label, the value in large type and an optional third line.
SoftCard {
    id: root

    property string label
    property string value
    property string note

    innerPadding: Theme.spaceL
    implicitHeight: figure.implicitHeight + 2 * Theme.spaceL
    Accessible.name: root.label + ": " + root.value

    Column {
        id: figure

        width: parent.width
        spacing: Theme.spaceXxs

        Label {
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.muted
            font: Theme.caption
        }
        Label {
            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.stat
        }
        Label {
            width: parent.width
            visible: root.note.length > 0
            text: root.note
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.faint
            font: Theme.captionRegular
        }
    }
}
