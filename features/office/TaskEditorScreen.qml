import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// One personal task, new or existing: title, notes, due day and time, reminder, recurrence,
// project, priority and checklist, saved at once; an existing task is also completed, reopened or
// deleted here. closed carries true after a change that reached the server.
Item {
    id: root

    required property var route
    // Opened by the task list, which closes the page; on its own route the router does.
    property bool embedded: false
    // Where toasts go, so that one shown as the page closes stays visible; the page's own when null.
    property var toastHost: null
    readonly property string taskId: root.route.args?.id ?? ""

    signal closed(bool changed)

    function close(changed: bool) {
        root.closed(changed);
        if (!root.embedded)
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? (root.taskId.length > 0 ? "Ubah tugas" : "Tugas baru")
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper
            focus: true
            Keys.onEscapePressed: root.close(false)

            TaskEditorScreenState {
                id: editor

                objectName: "taskEditor"
                onToast: (message, bad) => (root.toastHost ?? toasts.item).show(message, bad, "", null)
                onFinished: changed => root.close(changed)
                onCustomRequested: (days, time) => {
                    customDay.firstDay = days.first;
                    customDay.lastDay = days.last;
                    customTime.startTime = time;
                    customDay.openOn(days.initial);
                }
                onProjectsOffered: rows => sheet.offer("project", "Tautkan ke projek", rows)
                Component.onCompleted: editor.open(root.taskId)
            }
            BigAppBar {
                id: bar

                objectName: "editorBar"
                width: parent.width
                title: editor.phase !== "form" ? "Tugas" : editor.isNew ? "Tugas baru" : "Ubah tugas"
                canGoBack: true
                onBack: root.close(false)

                RoundIconButton {
                    objectName: "deleteTask"
                    visible: !editor.isNew && editor.phase === "form"
                    glyph: "delete"
                    tooltip: "Hapus"
                    fill: Theme.transparent
                    onClicked: {
                        confirm.message = editor.deleteMessage();
                        confirm.open();
                    }
                }
                RoundIconButton {
                    objectName: "toggleDone"
                    visible: !editor.isNew && editor.phase === "form"
                    glyph: editor.done ? "replay" : "check_circle"
                    tooltip: editor.done ? "Buka kembali" : "Tandai selesai"
                    fill: Theme.transparent
                    onClicked: editor.toggleDone()
                }
            }
            Column {
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                visible: editor.phase !== "form"

                SkeletonList {
                    visible: editor.phase === "loading"
                    width: parent.width
                    rowCount: 3
                }
                CenterErrorView {
                    visible: editor.phase === "failed"
                    width: parent.width
                    failure: editor.failure
                    canRetry: true
                    onRetry: editor.retry()
                }
            }
            Flickable {
                id: flick

                visible: editor.phase === "form"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: saveBar.top
                contentHeight: form.implicitHeight + 2 * Theme.spaceL
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {
                }

                TaskEditorForm {
                    id: form

                    x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
                    y: Theme.spaceL
                    width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    editor: editor
                    onDueTapped: {
                        const range = editor.dateRange();
                        dueDay.firstDay = range.first;
                        dueDay.lastDay = range.last;
                        dueDay.openOn(range.initial);
                    }
                    onTimeTapped: dueTime.openAt(editor.timeStart())
                    onReminderTapped: sheet.offer("reminder", "Pengingat", editor.reminderRows())
                    onRecurrenceTapped: sheet.offer("recurrence", "Pengulangan", editor.recurrenceRows())
                    onProjectTapped: editor.pickProject()
                }
            }
            Rectangle {
                id: saveBar

                anchors.bottom: parent.bottom
                width: parent.width
                height: editor.phase === "form" ? save.implicitHeight + 2 * Theme.spaceL : 0
                visible: editor.phase === "form"
                color: VeltoColors.surface

                Rectangle {
                    width: parent.width
                    height: 1
                    color: VeltoColors.lineSoft
                }
                AccentButton {
                    id: save

                    objectName: "saveTask"
                    x: Math.max(Theme.spaceL, (parent.width - Theme.sizeFormWidth) / 2)
                    y: Theme.spaceL
                    width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    glyph: Theme.iconCheck
                    text: editor.saving ? "Menyimpan…" : editor.isNew ? "Simpan tugas" : "Simpan perubahan"
                    busy: editor.saving
                    enabled: !editor.saving
                    onClicked: editor.save()
                }
            }
            DatePickerDialog {
                id: dueDay

                parent: Overlay.overlay
                onPicked: day => editor.setDueDate(day)
            }
            TimePickerDialog {
                id: dueTime

                parent: Overlay.overlay
                onPicked: (hour, minute) => editor.setDueTime(hour, minute)
            }
            DatePickerDialog {
                id: customDay

                parent: Overlay.overlay
                onPicked: day => {
                    customTime.day = day;
                    customTime.openAt(customTime.startTime);
                }
            }
            TimePickerDialog {
                id: customTime

                property string day
                property string startTime

                parent: Overlay.overlay
                onPicked: (hour, minute) => editor.setCustomReminder(customTime.day, hour, minute)
            }
            ActionSheet {
                id: sheet

                property string kind

                function offer(kind: string, title: string, rows: var) {
                    sheet.kind = kind;
                    sheet.title = title;
                    sheet.rows = rows;
                    sheet.open();
                }

                objectName: "editorSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined)
                        return;
                    if (sheet.kind === "reminder")
                        editor.chooseReminder(value);
                    else if (sheet.kind === "recurrence")
                        editor.setRecurrence(value);
                    else
                        editor.chooseProject(value);
                }
            }
            ConfirmDialog {
                id: confirm

                objectName: "deleteConfirm"
                parent: Overlay.overlay
                title: "Hapus tugas?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        editor.remove();
                }
            }
            Loader {
                // The page's own toasts, when nobody gave it a place for them.
                id: toasts

                anchors.fill: parent
                active: root.toastHost === null

                sourceComponent: ToastHost {}
            }
        }
    }
}
