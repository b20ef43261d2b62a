import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The form of one document template: its inputs, a free instruction and the format; the answer
// is the finished file or a background job.
Rectangle {
    id: root

    property alias templateMap: form.templateMap
    // The typed values by field name.
    property var values: ({})

    signal closed

    objectName: "aiTemplateFormScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: root.closed()

    AiTemplateFormState {
        id: form

        objectName: "aiTemplateFormState"
        onToast: (text, bad) => toasts.show(text, bad, "", null)
        onDriveFileRequested: file => viewer.show(file)
    }
    // Takes the clicks that would otherwise reach the list below.
    MouseArea {
        anchors.fill: parent
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: form.title
        canGoBack: true
        onBack: root.closed()
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 720)
        contentHeight: column.implicitHeight + Theme.spaceXl
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.fillWidth: true
                visible: form.description !== ""
                text: form.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Flow {
                Layout.fillWidth: true
                visible: form.sections.length > 0
                spacing: Theme.spaceXs
                Repeater {
                    model: form.sections
                    delegate: Pill {
                        required property string modelData

                        text: modelData
                    }
                }
            }
            Repeater {
                model: form.fields
                delegate: ColumnLayout {
                    id: field

                    required property var modelData

                    // Enter picks a date, makes a new line in a list or a table, else goes on to
                    // the next input.
                    function enter(event) {
                        if (field.modelData.date)
                            datePicker.ask(input);
                        else if (field.modelData.multiline)
                            event.accepted = false;
                        else
                            input.nextItemInFocusChain().forceActiveFocus();
                    }

                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Text {
                        Layout.fillWidth: true
                        text: field.modelData.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        font: Theme.labelMedium
                    }
                    TextArea {
                        id: input

                        objectName: "templateField_" + field.modelData.name
                        Layout.fillWidth: true
                        Layout.minimumHeight: font.pixelSize * 1.6 * field.modelData.minLines + topPadding + bottomPadding
                        Layout.maximumHeight: font.pixelSize * 1.6 * field.modelData.maxLines + topPadding + bottomPadding
                        placeholderText: field.modelData.hint
                        readOnly: field.modelData.readOnly
                        wrapMode: TextEdit.Wrap
                        inputMethodHints: field.modelData.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                        rightPadding: field.modelData.date ? Theme.spaceXxl : Theme.spaceM
                        Accessible.name: field.modelData.label
                        onTextChanged: root.values[field.modelData.name] = text
                        // A date is only picked: Enter or Space on its field opens the picker.
                        Keys.onReturnPressed: event => field.enter(event)
                        Keys.onEnterPressed: event => field.enter(event)
                        Keys.onSpacePressed: event => {
                            if (field.modelData.date)
                                datePicker.ask(input);
                            else
                                event.accepted = false;
                        }
                        TapHandler {
                            enabled: field.modelData.date
                            onTapped: datePicker.ask(input)
                        }
                        KitIcon {
                            visible: field.modelData.date
                            anchors.right: parent.right
                            anchors.rightMargin: Theme.spaceS
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "event"
                            size: 20
                            tone: VeltoColors.muted
                        }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: form.instructionLabel
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.labelMedium
            }
            TextArea {
                id: instruction

                objectName: "templateInstruction"
                Layout.fillWidth: true
                Layout.minimumHeight: font.pixelSize * 1.6 * 3 + topPadding + bottomPadding
                placeholderText: "Contoh: tekankan jadwal 4 bulan, nada formal, sertakan tabel tenaga ahli."
                wrapMode: TextEdit.Wrap
                Accessible.name: form.instructionLabel
            }
            Text {
                visible: form.formats.length >= 2
                text: "FORMAT"
                color: VeltoColors.muted
                font: Theme.eyebrow
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Flow {
                Layout.fillWidth: true
                visible: form.formats.length >= 2
                spacing: Theme.spaceXs
                Repeater {
                    model: form.formats
                    delegate: KitChip {
                        required property string modelData

                        text: modelData.toUpperCase()
                        chosen: modelData === form.format
                        onClicked: form.format = modelData
                    }
                }
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: form.error !== ""
                error: form.error
            }
            AccentButton {
                objectName: "templateSubmit"
                glyph: "auto_awesome"
                text: form.busy ? "Velto AI sedang menyusun…" : "Buat dokumen"
                busy: form.busy
                onClicked: {
                    root.forceActiveFocus();
                    form.submit(root.values, instruction.text);
                }
            }
            Text {
                Layout.fillWidth: true
                visible: form.busy
                horizontalAlignment: Text.AlignHCenter
                text: "Dokumen panjang bisa memakan waktu 1–3 menit."
                color: VeltoColors.muted
                font: Theme.bodySmall
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            RowLayout {
                visible: form.hasResult
                spacing: Theme.spaceXs
                KitIcon {
                    glyph: "check_circle"
                    size: 20
                    tone: VeltoColors.ok
                }
                Text {
                    objectName: "templateResultTitle"
                    text: form.resultFile.name !== undefined || form.resultJobId === "" ? "Dokumen siap" : "Sedang dikerjakan di latar"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            Text {
                Layout.fillWidth: true
                visible: form.hasResult && form.resultNote !== ""
                text: form.resultNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            AiFileCard {
                Layout.fillWidth: true
                visible: form.resultFile.name !== undefined
                file: form.resultFile.name !== undefined ? form.resultFile : ({
                        "name": "",
                        "meta": "",
                        "icon": "",
                        "tone": "",
                        "driveFileId": "",
                        "officeOpenUrl": ""
                    })
                onOpen: form.openFile(form.resultFile)
                onOpenWith: form.openFileWith(form.resultFile)
                onEdit: form.editFile(form.resultFile)
                onShare: form.shareFile(form.resultFile)
            }
            Loader {
                Layout.fillWidth: true
                active: form.resultFile.name === undefined && form.resultJobId !== ""
                visible: active
                sourceComponent: AiJobCard {
                    objectName: "templateJobCard"
                    jobId: form.resultJobId
                    onOpenDetail: form.openJob(form.resultJobId)
                }
            }
        }
    }
    DatePickerDialog {
        id: datePicker

        property var target: null

        objectName: "templateDatePicker"

        function ask(input) {
            datePicker.target = input;
            datePicker.openOn(Qt.formatDate(new Date(), "yyyy-MM-dd"));
        }

        parent: Overlay.overlay
        firstDay: "2000-01-01"
        lastDay: "2100-01-01"
        onPicked: day => {
            const parts = day.split("-");
            if (datePicker.target)
                datePicker.target.text = form.dateText(Number(parts[0]), Number(parts[1]), Number(parts[2]));
        }
    }
    AiDriveViewer {
        id: viewer

        anchors.fill: parent
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
