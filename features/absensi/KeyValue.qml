import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A small label over its value.
ColumnLayout {
    id: root

    property string label
    property string value

    spacing: Theme.spaceXxs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    Label {
        Layout.fillWidth: true
        text: root.value
        textFormat: Text.PlainText
        font: Theme.titleMedium
        color: VeltoColors.text
        wrapMode: Text.Wrap
    }
}
