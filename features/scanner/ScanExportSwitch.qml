import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One switch row of the export sheet: a label, an optional second line and the switch.
RowLayout {
    id: root

    property string label
    property string hint
    property bool checked: false

    signal toggled(bool on)

    spacing: Theme.spaceS

    Column {
        Layout.fillWidth: true

        Label {
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
        Label {
            width: parent.width
            visible: root.hint.length > 0
            text: root.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
    KitSwitch {
        Accessible.name: root.label
        checked: root.checked
        onToggled: root.toggled(checked)
    }
}
