pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// Turning the minutes' action items into tasks: owners, due dates, texts, project, summary.
VeltoSheet {
    id: root

    property int editing: -1
    // The sheet opens once the follow-ups it was asked for are loaded.
    property bool pending: false

    signal toast(string message, bool bad)

    // The sheet's state, for a page that fills it with drafts of its own and then opens it.
    readonly property alias sheetState: followups

    function openFor(slug: string, title: string) {
        root.pending = true;
        followups.openMeeting(slug, title);
    }

    objectName: "followupsSheet"
    // 90 % of the window, whatever item the sheet is declared in; the drafts scroll between the
    // heading and the buttons.
    openFraction: 0.9

    FollowupsSheetState {
        id: followups

        objectName: "followupsState"
        onToast: (message, bad) => root.toast(message, bad)
        onCloseWith: result => root.closeWith(result)
        onChanged: {
            if (root.pending && followups.phase !== "loading") {
                root.pending = false;
                if (followups.phase === "sheet")
                    root.open();
            }
        }
    }
    ColumnLayout {
        width: parent.width
        height: root.bodyHeight
        spacing: Theme.spaceS

        MeetSheetHeader {
            Layout.fillWidth: true
            title: followups.title
            subtitle: followups.subtitle
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: list.implicitHeight
            clip: true

            ColumnLayout {
                id: list

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                Rectangle {
                    objectName: "followupsInfo"
                    Layout.fillWidth: true
                    implicitHeight: infoRow.implicitHeight + 2 * Theme.spaceM
                    radius: Theme.radiusControl
                    color: VeltoColors.infoSoft

                    RowLayout {
                        id: infoRow

                        anchors.fill: parent
                        anchors.margins: Theme.spaceM
                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.alignment: Qt.AlignTop
                            glyph: "task_alt"
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.info
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Tinjau PIC dan tenggat. Tugas masuk ke daftar Tugas tiap PIC beserta tenggat, pengingat, dan tautan ke meeting; PIC mendapat notifikasi."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.text
                        }
                    }
                }
                EmptyNote {
                    objectName: "noFollowups"
                    Layout.fillWidth: true
                    visible: followups.items.length === 0
                    glyph: "task_alt"
                    title: "Tidak ada tindak lanjut"
                    message: "Tidak ada tindak lanjut yang terdeteksi di notulen. Anda tetap dapat mengirim ringkasan ke peserta."
                }
                Repeater {
                    model: followups.items

                    delegate: FollowupCard {
                        required property var modelData
                        required property int index

                        objectName: "followup_" + index
                        Layout.fillWidth: true
                        draft: modelData
                        busy: followups.busy
                        onToggled: on => followups.setSelected(index, on)
                        onEditTask: {
                            root.editing = index;
                            taskField.text = modelData.task;
                            notesField.text = modelData.notes;
                            taskDialog.open();
                        }
                        onPickOwner: {
                            root.editing = index;
                            ownerPicker.open();
                        }
                        onPickDue: {
                            root.editing = index;
                            duePicker.firstDay = Qt.formatDate(new Date(Date.now() - 365 * 86400000), "yyyy-MM-dd");
                            duePicker.lastDay = Qt.formatDate(new Date(Date.now() + 730 * 86400000), "yyyy-MM-dd");
                            duePicker.openOn(Qt.formatDate(followups.dueInitial(index), "yyyy-MM-dd"));
                        }
                    }
                }
                KitComboBox {
                    objectName: "projectField"
                    Layout.fillWidth: true
                    label: "Projek (opsional)"
                    glyph: "view_kanban"
                    visible: followups.showProject && followups.projects.length > 0
                    enabled: !followups.busy
                    textRole: "name"
                    valueRole: "id"
                    model: followups.projectChoices
                    currentIndex: Math.max(0, indexOfValue(followups.projectId))
                    onActivated: followups.chooseProject(currentValue)
                }
                Label {
                    Layout.fillWidth: true
                    visible: followups.showProject && followups.projects.length > 0
                    text: "Juga dibuat kartu kanban projek untuk PIC anggota projek"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.helper
                    color: VeltoColors.muted
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: followups.showProject && followups.projects.length === 0 && followups.projectId.length > 0 && followups.projectName.length > 0
                    spacing: Theme.spaceS

                    KitIcon {
                        Layout.alignment: Qt.AlignTop
                        glyph: "view_kanban"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                    Label {
                        objectName: "fixedProject"
                        Layout.fillWidth: true
                        text: "Projek: " + followups.projectName + "\nKartu kanban dibuat untuk PIC anggota projek"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                    }
                }
                KitSwitch {
                    id: summarySwitch

                    objectName: "summarySwitch"
                    Layout.fillWidth: true
                    visible: followups.showSummaryToggle
                    enabled: !followups.busy
                    text: "Kirim ringkasan ke peserta via VeChat\n" + followups.summaryLine
                    checked: followups.sendSummary
                    onToggled: followups.sendSummary = checked

                    // Both lines wrap beside the switch instead of running under it.
                    contentItem: ColumnLayout {
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            Layout.rightMargin: summarySwitch.indicator.width + summarySwitch.spacing
                            text: "Kirim ringkasan ke peserta via VeChat"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.rightMargin: summarySwitch.indicator.width + summarySwitch.spacing
                            text: followups.summaryLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
                Label {
                    objectName: "followupsMessage"
                    Layout.fillWidth: true
                    visible: followups.message.length > 0
                    text: followups.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.labelMedium
                    color: followups.messageBad ? VeltoColors.bad : VeltoColors.ok
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceS

            KitButton {
                objectName: "summaryOnly"
                visible: followups.canSummaryOnly
                enabled: !followups.busy
                text: "Kirim ringkasan"
                glyph: "forum"
                onClicked: followups.summaryOnly()
            }
            AccentButton {
                objectName: "createTasks"
                Layout.fillWidth: true
                text: followups.selectedCount > 0 ? "Buat tugas (" + followups.selectedCount + ")" : "Selesai"
                glyph: followups.selectedCount > 0 ? "add_task" : Theme.iconCheck
                busy: followups.busy
                onClicked: followups.selectedCount > 0 ? followups.submit() : root.closeWith(followups.createdAny)
            }
        }
    }
    FollowupOwnerPicker {
        id: ownerPicker

        people: followups.people
        current: root.editing >= 0 && root.editing < followups.items.length ? followups.items[root.editing].ownerIdentity : ""
        mentioned: root.editing >= 0 && root.editing < followups.items.length ? followups.items[root.editing].ownerText : ""
        onPicked: identity => followups.setOwner(root.editing, identity)
    }
    DatePickerDialog {
        id: duePicker

        objectName: "followupDuePicker"
        title: "Tenggat tugas"
        // Cancelling clears a due date the draft has.
        cancelText: root.editing >= 0 && root.editing < followups.items.length && followups.items[root.editing].hasDue ? "Tanpa tenggat" : "Batal"

        onPicked: day => followups.setDue(root.editing, Date.fromLocaleString(Qt.locale(), day, "yyyy-MM-dd"))
        onRejected: followups.setDue(root.editing, new Date(NaN))
    }
    KitDialog {
        id: taskDialog

        objectName: "taskDialog"
        title: "Ubah tindak lanjut"
        modal: true
        anchors.centerIn: Overlay.overlay
        standardButtons: Dialog.NoButton
        onOpened: taskField.forceActiveFocus()

        ColumnLayout {
            anchors.fill: parent

            KitTextArea {
                id: taskField

                objectName: "taskField"
                Layout.fillWidth: true
                label: "Tugas"
                wrapMode: TextEdit.Wrap
                onTextChanged: {
                    if (length > 300)
                        remove(300, length);
                }
            }
            Label {
                objectName: "taskCount"
                Layout.alignment: Qt.AlignRight
                text: taskField.length + "/300"
                textFormat: Text.PlainText
                font: Theme.helper
                color: VeltoColors.muted
            }
            KitTextArea {
                id: notesField

                Layout.fillWidth: true
                label: "Catatan (opsional)"
                wrapMode: TextEdit.Wrap
                onTextChanged: {
                    if (length > 1500)
                        remove(1500, length);
                }
            }
            Label {
                objectName: "notesCount"
                Layout.alignment: Qt.AlignRight
                text: notesField.length + "/1500"
                textFormat: Text.PlainText
                font: Theme.helper
                color: VeltoColors.muted
            }
        }

        footer: DialogFooter {
            confirmLabel: "Simpan"
            confirmName: "taskSave"
        }

        onAccepted: followups.editTask(root.editing, taskField.text, notesField.text)
    }
}
