import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A copy row of the WhatsApp panel's manual section: a small label over the selectable value,
// and a copy button at the end.
RowLayout {
    id: root

    property string label
    property string value
    property alias valueObjectName: valueEdit.objectName
    property alias buttonObjectName: copyButton.objectName

    signal copy

    spacing: Theme.spaceS

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceXxs

        Label {
            text: root.label
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.labelMedium
        }
        TextEdit {
            id: valueEdit

            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            text: root.value
            color: VeltoColors.text
            font: Theme.titleMedium
        }
    }
    RoundIconButton {
        id: copyButton

        glyph: Theme.iconCopy
        tooltip: "Salin"
        iconSize: Theme.sizeIconSmall
        onClicked: root.copy()
    }
}
