pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The expanded question: title and type, description, image, the settings of its type, and the
// card's actions with "Wajib".
ColumnLayout {
    id: root

    required property FormBuilderState builder
    required property var editor
    required property int section
    required property int index

    readonly property string qid: root.editor.id ?? ""
    readonly property string type: root.editor.type ?? ""

    spacing: Theme.spaceS

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        KitTextField {
            id: titleField

            objectName: "qt-" + root.qid
            Layout.fillWidth: true
            text: root.editor.title
            label: root.editor.titleLabel
            maximumLength: 500
            onTextEdited: root.builder.setQuestionText(root.qid, "title", text)
            Component.onCompleted: {
                if (text === "")
                    forceActiveFocus();
            }
        }
        // The current type in a small framed box with a drop-down arrow: it reads as a choice,
        // not as an action.
        AbstractButton {
            id: typeButton

            objectName: "typeButton"
            Layout.alignment: Qt.AlignVCenter
            text: root.editor.typeLabel
            implicitHeight: Theme.sizeTap * 5 / 6
            implicitWidth: typeRow.implicitWidth + 2 * Theme.spaceSM
            focusPolicy: Qt.StrongFocus
            Accessible.name: root.editor.typeLabel
            Accessible.description: "Ubah tipe pertanyaan"
            ToolTip.text: "Ubah tipe pertanyaan"
            ToolTip.visible: hovered
            onClicked: typeMenu.popupUnder(typeButton)

            background: Rectangle {
                radius: Theme.radiusNote
                color: typeButton.down ? Theme.pressed : typeButton.hovered ? Theme.hover : Theme.transparent
                border.width: typeButton.visualFocus ? Theme.sizeFocusRing : Theme.sizeHairline
                border.color: typeButton.visualFocus ? Theme.focusRing : VeltoColors.line
            }
            contentItem: Item {
                implicitWidth: typeRow.implicitWidth
                implicitHeight: typeRow.implicitHeight

                Row {
                    id: typeRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: root.editor.icon
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.text
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.editor.typeLabel
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: VeltoColors.text
                    }
                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "arrow_drop_down"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                }
            }
        }
    }
    KitTextField {
        objectName: "qd-" + root.qid
        Layout.fillWidth: true
        text: root.editor.description
        label: "Keterangan (opsional)"
        onTextEdited: root.builder.setQuestionText(root.qid, "description", text)
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: visible ? Theme.sizeThumb : 0
        visible: root.editor.image !== ""

        Image {
            anchors.fill: parent
            source: root.editor.image
            fillMode: Image.PreserveAspectCrop
            clip: true
        }
        IconToolButton {
            anchors.top: parent.top
            anchors.right: parent.right
            glyph: Theme.iconClose
            tooltip: "Hapus gambar"
            onClicked: root.builder.clearQuestionImage(root.qid)
        }
    }
    OptionsEditor {
        Layout.fillWidth: true
        visible: root.editor.choice
        builder: root.builder
        editor: root.editor
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.type === "short_text" || root.type === "long_text"
        spacing: Theme.spaceS

        KitTextField {
            objectName: "Min. karakter-" + root.qid
            Layout.fillWidth: true
            text: root.editor.minLength
            label: "Min. karakter"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: root.builder.setLimit(root.qid, "minLength", text)
        }
        KitTextField {
            objectName: "Maks. karakter-" + root.qid
            Layout.fillWidth: true
            text: root.editor.maxLength
            label: "Maks. karakter"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: root.builder.setLimit(root.qid, "maxLength", text)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.type === "number"
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitTextField {
                objectName: "Minimal-" + root.qid
                Layout.fillWidth: true
                text: root.editor.min
                label: "Minimal"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: root.builder.setLimit(root.qid, "min", text)
            }
            KitTextField {
                objectName: "Maksimal-" + root.qid
                Layout.fillWidth: true
                text: root.editor.max
                label: "Maksimal"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: root.builder.setLimit(root.qid, "max", text)
            }
        }
        KitSwitch {
            Layout.fillWidth: true
            text: "Hanya bilangan bulat"
            checked: root.editor.integer
            onToggled: root.builder.setFlag(root.qid, "integer", checked)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.type === "linear_scale"
        spacing: Theme.spaceXs

        RowLayout {
            NumberChoice {
                label: "Dari"
                values: root.editor.scaleMins
                index: root.editor.scaleMinIndex
                onChosen: v => root.builder.setChoice(root.qid, "scaleMin", v)
            }
            NumberChoice {
                label: "  sampai"
                values: root.editor.scaleMaxes
                index: root.editor.scaleMaxIndex
                onChosen: v => root.builder.setChoice(root.qid, "scaleMax", v)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitTextField {
                objectName: "smin-" + root.qid
                Layout.fillWidth: true
                text: root.editor.minLabel
                label: root.editor.minLabelCaption
                onTextEdited: root.builder.setQuestionText(root.qid, "minLabel", text)
            }
            KitTextField {
                objectName: "smax-" + root.qid
                Layout.fillWidth: true
                text: root.editor.maxLabel
                label: root.editor.maxLabelCaption
                onTextEdited: root.builder.setQuestionText(root.qid, "maxLabel", text)
            }
        }
    }
    NumberChoice {
        visible: root.type === "rating"
        label: "Jumlah bintang: "
        values: root.editor.stars
        index: root.editor.ratingIndex
        onChosen: v => root.builder.setChoice(root.qid, "ratingMax", v)
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.type === "grid"
        spacing: Theme.spaceS

        LabelListEditor {
            Layout.fillWidth: true
            builder: root.builder
            qid: root.qid
            list: "rows"
            label: "Baris"
            items: root.editor.rows
            canAdd: root.editor.canAddRow
        }
        LabelListEditor {
            Layout.fillWidth: true
            builder: root.builder
            qid: root.qid
            list: "columns"
            label: "Kolom"
            items: root.editor.columns
            canAdd: root.editor.canAddColumn
        }
        KitSwitch {
            Layout.fillWidth: true
            text: "Boleh pilih beberapa kolom per baris"
            checked: root.editor.gridMulti
            onToggled: root.builder.setFlag(root.qid, "gridMulti", checked)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.type === "file_upload"
        spacing: Theme.spaceS

        Label {
            text: "Jenis berkas (kosong = semua jenis yang aman)"
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.editor.fileKinds

                KitChip {
                    required property var modelData

                    text: modelData.label
                    chosen: modelData.selected
                    onClicked: root.builder.toggleAccept(root.qid, modelData.key)
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            NumberChoice {
                label: "Maks. berkas"
                values: root.editor.fileCounts
                index: root.editor.fileCountIndex
                onChosen: v => root.builder.setChoice(root.qid, "maxFiles", v)
            }
            NumberChoice {
                label: "Ukuran"
                values: root.editor.sizes
                index: root.editor.sizeIndex
                suffix: " MB"
                onChosen: v => root.builder.setChoice(root.qid, "maxSizeMb", v)
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Berkas disimpan ke VelDrive pemilik formulir (Formulir VELTO)."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: VeltoColors.line
    }
    Flow {
        Layout.fillWidth: true
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spaceXs

        KitSwitch {
            objectName: "requiredSwitch"
            visible: !root.editor.statement
            text: "Wajib"
            checked: root.editor.required
            onToggled: root.builder.setFlag(root.qid, "required", checked)
        }
        IconToolButton {
            objectName: "questionDone"
            glyph: Theme.iconCheck
            tooltip: "Selesai"
            onClicked: root.builder.select("")
        }
        IconToolButton {
            glyph: "delete"
            tooltip: "Hapus"
            tone: VeltoColors.bad
            onClicked: root.builder.deleteQuestion(root.section, root.index)
        }
        IconToolButton {
            glyph: "content_copy"
            tooltip: "Duplikat"
            onClicked: root.builder.duplicateQuestion(root.section, root.index)
        }
        IconToolButton {
            glyph: "arrow_downward"
            tooltip: "Turunkan"
            onClicked: root.builder.moveQuestion(root.section, root.index, 1)
        }
        IconToolButton {
            glyph: "arrow_upward"
            tooltip: "Naikkan"
            onClicked: root.builder.moveQuestion(root.section, root.index, -1)
        }
        IconToolButton {
            glyph: "image"
            tooltip: "Tambah gambar"
            onClicked: root.builder.questionImage(root.qid)
        }
    }
    KitMenu {
        id: typeMenu

        parent: Overlay.overlay
        entries: [
            { "action": "short_text", "glyph": "short_text", "label": "Jawaban singkat" },
            { "action": "long_text", "glyph": "notes", "label": "Paragraf" },
            { "action": "email", "glyph": "alternate_email", "label": "Email" },
            { "action": "phone", "glyph": "call", "label": "No. telepon" },
            { "action": "number", "glyph": "pin", "label": "Angka" },
            { "action": "multiple_choice", "glyph": "radio_button_checked", "label": "Pilihan ganda" },
            { "action": "checkboxes", "glyph": "check_box", "label": "Kotak centang" },
            { "action": "dropdown", "glyph": "arrow_drop_down_circle", "label": "Dropdown" },
            { "action": "linear_scale", "glyph": "linear_scale", "label": "Skala linier" },
            { "action": "rating", "glyph": "star", "label": "Rating" },
            { "action": "date", "glyph": "event", "label": "Tanggal" },
            { "action": "time", "glyph": "schedule", "label": "Jam" },
            { "action": "datetime", "glyph": "edit_calendar", "label": "Tanggal & jam" },
            { "action": "file_upload", "glyph": "upload_file", "label": "Unggah berkas" },
            { "action": "grid", "glyph": "grid_on", "label": "Kisi pilihan" },
            { "action": "statement", "glyph": "text_fields", "label": "Teks / keterangan" }
        ]
        onFinished: value => {
            if (value !== undefined)
                root.builder.changeType(root.qid, value);
        }
    }
}
