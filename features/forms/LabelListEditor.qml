pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The rows or the columns of a grid question: one field per item, removable while more than
// one is left, and an add button up to the list's maximum.
ColumnLayout {
    id: root

    required property FormBuilderState builder
    required property string qid
    required property string list
    required property string label
    required property var items
    required property bool canAdd

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelLarge
        color: VeltoColors.text
    }
    Repeater {
        model: root.items

        RowLayout {
            id: item

            required property var modelData
            required property int index

            Layout.fillWidth: true

            TextField {
                objectName: (root.list === "rows" ? "r" : "c") + "l-" + item.modelData.id
                Layout.fillWidth: true
                text: item.modelData.label
                placeholderText: root.label + " " + (item.index + 1)
                maximumLength: 200
                onTextEdited: root.builder.setItemLabel(root.qid, root.list, item.modelData.id, text)
            }
            IconToolButton {
                enabled: root.items.length > 1
                glyph: Theme.iconClose
                tooltip: "Hapus"
                onClicked: root.builder.removeItem(root.qid, root.list, item.modelData.id)
            }
        }
    }
    TextLinkButton {
        visible: root.canAdd
        text: "Tambah " + root.label.toLowerCase()
        glyph: Theme.iconAdd
        onClicked: root.builder.addItem(root.qid, root.list)
    }
}
