import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A labelled drop-down of the profile form; a value outside the list shows no choice.
ColumnLayout {
    id: root

    property string label
    property var options: []
    property string value

    signal chosen(string value)

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    KitComboBox {
        Layout.fillWidth: true
        model: root.options
        currentIndex: root.options.indexOf(root.value)
        displayText: currentIndex < 0 ? "" : currentText
        Accessible.name: root.label
        onActivated: index => root.chosen(index < 0 ? "" : root.options[index])
    }
}
