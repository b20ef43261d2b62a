import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A labelled drop-down of whole numbers; a stored value outside the offer shows no choice.
RowLayout {
    id: root

    property string label
    property var values: []
    property int index: -1
    property string suffix

    signal chosen(int value)

    spacing: Theme.spaceS

    Label {
        visible: root.label !== ""
        text: root.label
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.text
    }
    KitComboBox {
        objectName: "numberChoice_" + root.label
        model: root.values.map(v => String(v) + root.suffix)
        currentIndex: root.index
        displayText: currentIndex >= 0 ? currentText : ""
        Accessible.name: root.label
        onActivated: i => root.chosen(root.values[i])
    }
}
