import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A new poll, for a chat or for an audience chosen here.
EngagePage {
    id: root

    required property var route
    readonly property var rules: form.rules

    title: form.chatMode ? "Polling di chat" : "Buat polling"
    Component.onCompleted: form.start(root.route?.args?.conversation ?? "", root.route?.args?.name ?? "")

    PollFormState {
        id: form

        objectName: "pollForm"
        onToast: (message, bad) => root.toast(message, bad)
        onPickPerson: (excluded, heading) => picker.pick(excluded, heading)
        onCreated: location => {
            VeltoOneAppState.router?.pop();
            if (location.length > 0)
                VeltoOneAppState.router?.push(location);
        }
    }
    PersonPickerSheet {
        id: picker

        onPicked: person => form.addPerson(person)
    }
    DateTimePicker {
        id: deadlinePicker

        onPicked: when => form.setDeadline(when)
    }
    SkeletonList {
        width: parent.width
        visible: form.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: form.view === "error"
        error: form.error
        canRetry: true
        onRetry: form.retry()
    }
    Column {
        // A reading column, centred on wide windows.
        x: (parent.width - width) / 2
        width: Math.min(parent.width, Theme.sizeReadingWidth)
        visible: form.view === "data"
        spacing: Theme.spaceS

        Row {
            visible: form.chatMode
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "sync"
                size: Theme.sizeIconTiny
                tone: VeltoColors.muted
            }
            Label {
                text: "Hasil & suara tersinkron antara chat dan menu Polling."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        KitTextField {
            objectName: "pollQuestion"
            width: parent.width
            label: "Pertanyaan"
            hint: "Makan siang tim Jumat ini di mana?"
            maximumLength: 300
            onTextChanged: form.question = text
        }
        KitTextArea {
            width: parent.width
            label: "Keterangan (opsional)"
            lines: 1
            onTextChanged: form.description = text
        }
        FieldLabel {
            text: "Pilihan jawaban"
        }
        Repeater {
            model: form.options

            RowLayout {
                id: option

                required property int index
                required property string modelData

                width: parent.width
                spacing: Theme.spaceS

                KitTextField {
                    objectName: "pollOption_" + option.index
                    Layout.fillWidth: true
                    label: "Pilihan " + (option.index + 1)
                    maximumLength: 120
                    text: option.modelData
                    onTextChanged: form.setOption(option.index, text)
                }
                IconToolButton {
                    visible: form.options.length > 2
                    glyph: "remove_circle"
                    tone: VeltoColors.bad
                    tooltip: "Hapus pilihan " + (option.index + 1)
                    onClicked: form.removeOption(option.index)
                }
            }
        }
        KitTextField {
            width: parent.width
            visible: root.rules.allowOther ?? false
            enabled: false
            label: "Pilihan otomatis"
            text: "Lainnya… (pemilih menulis jawabannya sendiri)"
            font.italic: true
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            TextLinkButton {
                objectName: "pollAddOption"
                visible: form.options.length < 12
                glyph: Theme.iconAdd
                text: "Tambah pilihan"
                onClicked: form.addOption()
            }
            TextLinkButton {
                objectName: "pollOtherToggle"
                glyph: (root.rules.allowOther ?? false) ? "remove" : "edit_note"
                text: (root.rules.allowOther ?? false) ? "Hapus \"Lainnya\"" : "Tambah \"Lainnya\""
                onClicked: form.setRule("allowOther", !(root.rules.allowOther ?? false))
            }
        }
        PollFormRules {
            width: parent.width
            form: form
            rules: root.rules
            onPickDeadline: deadlinePicker.pick(form.deadlineStart(), new Date())
        }
        PollFormAudience {
            width: parent.width
            form: form
            rules: root.rules
        }
        AccentButton {
            objectName: "pollSave"
            width: parent.width
            enabled: !form.saving
            glyph: "how_to_vote"
            text: form.saving ? "Menyimpan…" : form.chatMode ? "Kirim ke chat" : "Terbitkan polling"
            onClicked: form.save()
        }
    }
}
