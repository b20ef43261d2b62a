import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Tugas baru": the free text the task is made from. Closes with the text.
VeltoSheet {
    id: root

    function ask(initial) {
        field.text = initial;
        root.open();
    }

    objectName: "shareTaskSheet"
    title: "Tugas baru"

    Column {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        KitTextArea {
            id: field

            width: parent.width
            wrapMode: TextEdit.Wrap
            label: "Tugas baru"
        }
        Label {
            width: parent.width
            text: "Tulis bebas, mis. \"Kirim laporan stok ke Ayu Kamis jam 10\""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            wrapMode: Text.Wrap
            color: VeltoColors.ink3
        }
        AccentButton {
            width: parent.width
            text: "Buat tugas"
            enabled: field.text.trim().length >= 3
            onClicked: root.closeWith(field.text)
        }
        Item {
            width: 1
            height: Theme.spaceL
        }
    }
}
