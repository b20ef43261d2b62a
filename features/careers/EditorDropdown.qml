import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A labelled drop-down of the job editor: it shows the chosen entry (the first when the stored
// value is none of them) and reports the entry picked.
ColumnLayout {
    id: root

    property string label
    property var options: []
    property int index: 0

    signal picked(int index, string value)

    spacing: Theme.spaceXxs

    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    KitComboBox {
        id: box

        Layout.fillWidth: true
        model: root.options
        textRole: "label"
        valueRole: "value"
        currentIndex: root.index
        Accessible.name: root.label
        onActivated: i => root.picked(i, root.options[i].value)
    }
}
