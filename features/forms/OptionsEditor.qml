pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The choices of a choice question with their jumps, the free answer "Lainnya" and shuffling.
ColumnLayout {
    id: root

    required property FormBuilderState builder
    required property var editor

    spacing: Theme.spaceXs

    Repeater {
        model: root.editor.options

        RowLayout {
            id: row

            required property var modelData
            required property int index

            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitIcon {
                glyph: root.editor.type === "checkboxes" ? "check_box_outline_blank" : root.editor.type === "dropdown" ? "chevron_right" : "radio_button_unchecked"
                tone: VeltoColors.faint
                size: Theme.sizeIconMedium
            }
            TextField {
                objectName: "opt-" + row.modelData.id
                Layout.fillWidth: true
                text: row.modelData.label
                placeholderText: row.modelData.hint
                maximumLength: 200
                Accessible.name: row.modelData.hint
                onTextEdited: root.builder.setOptionLabel(root.editor.id, row.modelData.id, text)
            }
            KitComboBox {
                objectName: "jump_" + row.modelData.id
                Layout.maximumWidth: Theme.sizeHero
                visible: root.editor.jumps
                font: Theme.helper
                model: root.editor.targets.map(t => t.label)
                currentIndex: row.modelData.jump
                displayText: currentIndex > 0 ? currentText : "Lompat…"
                Accessible.name: "Lompatan " + row.modelData.label
                onActivated: i => root.builder.setJump(root.editor.id, row.modelData.id, root.editor.targets[i].key)
            }
            IconToolButton {
                visible: row.index > 0
                glyph: "arrow_upward"
                tooltip: "Naikkan opsi"
                onClicked: root.builder.moveOptionUp(root.editor.id, row.index)
            }
            IconToolButton {
                enabled: root.editor.canRemoveOption
                glyph: Theme.iconClose
                tooltip: "Hapus opsi"
                onClicked: root.builder.removeOption(root.editor.id, row.index)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.editor.allowOther
        spacing: Theme.spaceXs

        KitIcon {
            glyph: "notes"
            tone: VeltoColors.faint
            size: Theme.sizeIconMedium
        }
        Label {
            Layout.fillWidth: true
            text: "Lainnya… (jawaban bebas)"
            font.italic: true
            color: VeltoColors.faint
        }
        KitComboBox {
            Layout.maximumWidth: Theme.sizeHero
            visible: root.editor.jumps
            font: Theme.helper
            model: root.editor.targets.map(t => t.label)
            currentIndex: root.editor.otherJump
            displayText: currentIndex > 0 ? currentText : "Lompat…"
            onActivated: i => root.builder.setJump(root.editor.id, "__other__", root.editor.targets[i].key)
        }
        IconToolButton {
            glyph: Theme.iconClose
            tooltip: "Hapus \"Lainnya\""
            onClicked: root.builder.setOther(root.editor.id, false)
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceXs

        TextLinkButton {
            objectName: "addOption"
            visible: root.editor.canAddOption
            text: "Tambah opsi"
            glyph: Theme.iconAdd
            onClicked: root.builder.addOption(root.editor.id)
        }
        TextLinkButton {
            visible: root.editor.canAddOther
            text: "Tambah \"Lainnya\""
            glyph: "notes"
            onClicked: root.builder.setOther(root.editor.id, true)
        }
        TextLinkButton {
            text: root.editor.shuffle ? "Urutan diacak" : "Acak urutan"
            glyph: "shuffle"
            ink: root.editor.shuffle ? FormsLook.accent : VeltoColors.tabDark
            onClicked: root.builder.setFlag(root.editor.id, "shuffle", !root.editor.shuffle)
        }
    }
    Label {
        Layout.fillWidth: true
        visible: root.editor.jumpHint
        text: "Tambah bagian untuk mengatur lompatan berdasarkan jawaban."
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
}
