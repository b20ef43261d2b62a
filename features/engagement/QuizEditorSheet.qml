import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The editor of one quiz question. It closes only once the server has taken the question, so a
// failed save keeps everything that was typed.
VeltoSheet {
    id: root

    readonly property alias editor: editor

    signal saved(string message)
    signal failed(string message)

    objectName: "quizEditor"
    title: editor.title

    QuizEditorState {
        id: editor

        onToast: (message, bad) => root.failed(message)
        onSaved: message => {
            root.close();
            root.saved(message);
        }
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        KitTextArea {
            objectName: "quizQuestion"
            Layout.fillWidth: true
            label: "Pertanyaan"
            wrapMode: TextEdit.Wrap
            text: editor.question
            onTextChanged: editor.question = text
        }
        KitTextField {
            objectName: "quizCategory"
            Layout.fillWidth: true
            label: "Kategori"
            text: editor.category
            onTextChanged: editor.category = text
        }
        Flow {
            Layout.fillWidth: true
            visible: editor.categories.length > 0
            spacing: Theme.spaceXs

            Repeater {
                model: editor.categories

                KitChip {
                    required property string modelData

                    text: modelData
                    ToolTip.text: "Pakai kategori " + modelData
                    ToolTip.visible: hovered
                    onClicked: editor.category = modelData
                }
            }
        }
        FieldLabel {
            text: "Opsi jawaban — pilih yang benar"
        }
        // A positioner, not the layout: these items are made anew whenever the data reloads, and a
        // Qt 6.4 layout moved while its Repeater replaces its items reads an item already being
        // destroyed (a crash).
        Column {
            id: optionRowsBox

            Layout.fillWidth: true
            visible: optionRows.count > 0
            spacing: Theme.spaceM

            Repeater {
                id: optionRows

                model: editor.options

                RowLayout {
                    id: option

                    required property int index
                    required property string modelData

                    width: optionRowsBox.width
                    spacing: Theme.spaceS

                    KitRadioButton {
                        checked: editor.answer === option.index
                        Accessible.name: "Jawaban benar " + editor.letter(option.index)
                        onClicked: editor.answer = option.index
                    }
                    KitTextField {
                        objectName: "quizOption_" + option.index
                        Layout.fillWidth: true
                        label: "Opsi " + editor.letter(option.index)
                        text: option.modelData
                        onTextChanged: editor.setOption(option.index, text)
                    }
                    IconToolButton {
                        visible: editor.canRemove
                        glyph: "remove_circle"
                        tone: VeltoColors.bad
                        tooltip: "Hapus opsi " + editor.letter(option.index)
                        onClicked: editor.removeOption(option.index)
                    }
                }
            }
        }
        TextLinkButton {
            visible: editor.canAdd
            glyph: Theme.iconAdd
            text: "Tambah opsi"
            onClicked: editor.addOption()
        }
        KitTextArea {
            Layout.fillWidth: true
            label: "Penjelasan (opsional)"
            wrapMode: TextEdit.Wrap
            text: editor.explanation
            onTextChanged: editor.explanation = text
        }
        FieldLabel {
            text: "Tingkat kesulitan"
        }
        SegmentedControl {
            Layout.fillWidth: true
            value: editor.difficulty
            options: [{
                    "value": 1,
                    "label": "Mudah"
                }, {
                    "value": 2,
                    "label": "Sedang"
                }, {
                    "value": 3,
                    "label": "Sulit"
                }]
            onSelected: value => editor.difficulty = value
        }
        AccentButton {
            objectName: "quizSave"
            Layout.fillWidth: true
            text: "Simpan"
            glyph: "check"
            busy: editor.busy
            enabled: !editor.busy
            onClicked: editor.save()
        }
        Item {
            implicitWidth: 1
            implicitHeight: Theme.spaceL
        }
    }
}
