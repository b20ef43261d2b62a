import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The employee's own tasks: today's progress, a one-line quick add, the five views and the tasks
// grouped by day.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Tugas saya"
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

            TasksScreenState {
                id: tasks

                objectName: "tasksState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onDeleted: (message, token) => toasts.show(message, false, "Urungkan", () => tasks.undo(token))
                onEditorRequested: taskId => {
                    const editor = pages.push(CenterUi.viewFor("TaskEditorScreen"), {
                            "route": {
                                "screen": "TaskEditorScreen",
                                "args": {
                                    "id": taskId
                                }
                            },
                            "embedded": true,
                            "toastHost": toasts
                        });
                    editor.closed.connect(changed => {
                            pages.pop();
                            tasks.editorClosed(changed);
                        });
                }
                Component.onCompleted: tasks.open(root.route.args?.view ?? "", root.route.args?.id ?? "")
            }
            BigAppBar {
                id: bar

                objectName: "tasksBar"
                // The editor brings its own bar.
                visible: pages.depth === 1
                height: visible ? implicitHeight : 0
                width: parent.width
                title: "Tugas saya"
                canGoBack: true
                onBack: pages.depth > 1 ? pages.pop() : CenterUi.back()

                KitToolButton {
                    objectName: "projectSwitch"
                    ToolTip.text: tasks.showProject ? "Sembunyikan tugas projek" : "Tampilkan tugas projek"
                    ToolTip.visible: hovered
                    Accessible.name: ToolTip.text
                    onClicked: tasks.flipProject()

                    contentItem: KitIcon {
                        glyph: tasks.showProject ? "view_kanban" : "view_week"
                    }
                }
            }
            StackView {
                id: pages

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                initialItem: listView
            }
            ListView {
                id: listView

                objectName: "taskList"
                clip: true
                spacing: Theme.spaceS
                boundsBehavior: Flickable.DragOverBounds
                model: tasks.content === "list" ? tasks.rows : []
                onDragEnded: {
                    if (listView.contentY - listView.originY < -2 * Theme.spaceXxxl)
                        tasks.refreshAll();
                }

                header: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    TasksSummary {
                        width: parent.width - 2 * Theme.spaceL
                        summary: tasks.summary
                    }
                    Rectangle {
                        width: parent.width - 2 * Theme.spaceL
                        height: quickRow.implicitHeight + Theme.spaceS
                        radius: Theme.radiusControl
                        color: VeltoColors.surface
                        border.width: VeltoColors.isDark ? 1 : 0
                        border.color: VeltoColors.lineSoft

                        RowLayout {
                            id: quickRow

                            anchors.fill: parent
                            anchors.leftMargin: Theme.spaceM
                            anchors.rightMargin: Theme.spaceXs
                            spacing: Theme.spaceXs

                            KitIcon {
                                glyph: "bolt"
                                tone: Theme.accent
                            }
                            TextField {
                                id: quickField

                                color: VeltoColors.text
                                placeholderTextColor: VeltoColors.faint
                                objectName: "quickField"
                                Layout.fillWidth: true
                                placeholderText: "Tambah cepat: “Kirim laporan besok 14:00 !!”"
                                background: null
                                onAccepted: tasks.quickAdd(quickField.text)

                                // The field lives in the list's header, out of the state's
                                // reach by id: it empties itself once the task is added, for
                                // as long as it lives.
                                Component.onCompleted: tasks.added.connect(quickField, quickField.clear)
                            }
                            IconToolButton {
                                objectName: "quickHelp"
                                glyph: "help_outline"
                                tooltip: "Bantuan format"
                                onClicked: help.open()
                            }
                            BusyIndicator {
                                visible: tasks.adding
                                Layout.preferredWidth: Theme.sizeTap
                                Layout.preferredHeight: Theme.sizeSpinnerSmall
                            }
                            ToolButton {
                                objectName: "quickSend"
                                visible: !tasks.adding
                                // A blank line adds nothing: the button waits for text.
                                enabled: quickField.text.trim().length > 0
                                opacity: enabled ? 1 : Theme.disabledOpacity
                                ToolTip.text: "Tambahkan tugas"
                                ToolTip.visible: hovered
                                Accessible.name: ToolTip.text
                                onClicked: tasks.quickAdd(quickField.text)

                                background: Rectangle {
                                    implicitWidth: Theme.sizeSegment
                                    implicitHeight: Theme.sizeSegment
                                    radius: height / 2
                                    color: Theme.primary
                                }
                                contentItem: KitIcon {
                                    glyph: "arrow_upward"
                                    tone: Theme.textOnPrimary
                                }
                            }
                        }
                    }
                    // Chips that do not fit are reached with the wheel and the arrows at the ends.
                    ChipRow {
                        objectName: "taskChips"
                        width: parent.width - 2 * Theme.spaceL
                        implicitHeight: Theme.sizeChip
                        margin: 0
                        model: tasks.chips

                        delegate: TaskChip {
                            onPicked: key => tasks.choose(key)
                        }
                    }
                    SkeletonList {
                        visible: tasks.content === "loading"
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 5
                    }
                    CenterErrorView {
                        visible: tasks.content === "failed"
                        width: parent.width - 2 * Theme.spaceL
                        failure: tasks.failure
                        onRetry: tasks.reload()
                    }
                    EmptyNote {
                        objectName: "tasksEmpty"
                        visible: tasks.content === "empty"
                        width: parent.width - 2 * Theme.spaceL
                        glyph: tasks.empty.icon ?? ""
                        title: tasks.empty.title ?? ""
                        message: tasks.empty.text ?? ""
                    }
                }
                delegate: Loader {
                    id: entry

                    required property var modelData

                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    sourceComponent: entry.modelData.type === "header" ? groupHeader : taskRow

                    Component {
                        id: groupHeader

                        Row {
                            topPadding: Theme.spaceS
                            spacing: Theme.spaceS
                            Accessible.role: Accessible.Heading
                            Accessible.name: entry.modelData.title + ", " + entry.modelData.count + " tugas"

                            Label {
                                width: Math.min(implicitWidth, entry.width - Theme.sizeTap)
                                text: entry.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.sans(13.5, Font.ExtraBold, 0)
                                color: entry.modelData.overdue ? VeltoColors.bad : VeltoColors.muted
                                elide: Text.ElideRight
                            }
                            Label {
                                text: entry.modelData.count
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                    }
                    Component {
                        id: taskRow

                        TaskRow {
                            width: entry.width
                            task: entry.modelData
                            onToggled: tasks.toggle(entry.modelData.id)
                            onRemoved: tasks.remove(entry.modelData.id)
                            onOpened: {
                                if (entry.modelData.project) {
                                    sheet.task = tasks.sheet(entry.modelData.id);
                                    sheet.open();
                                } else {
                                    tasks.editorRequested(entry.modelData.id);
                                }
                            }
                        }
                    }
                }
                footer: Item {
                    width: listView.width
                    height: Theme.sizeTap + 2 * Theme.spaceXxl
                }
            }
            AccentButton {
                objectName: "newTask"
                visible: pages.depth === 1
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceXl
                text: "Tugas baru"
                glyph: Theme.iconAdd
                fullWidth: false
                onClicked: tasks.editorRequested("")
            }
            ProjectTaskSheet {
                id: sheet

                onBoard: projectId => tasks.openBoard(projectId)
                onComplete: taskId => tasks.toggle(taskId)
            }
            Dialog {
                id: help

                objectName: "quickHelpDialog"
                anchors.centerIn: Overlay.overlay
                width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeDialogWidth)
                modal: true
                title: "Tambah cepat"

                background: Rectangle {
                    radius: Theme.radiusSheet
                    color: VeltoColors.surface2
                }
                header: Label {
                    padding: Theme.spaceXxl
                    bottomPadding: Theme.spaceS
                    text: help.title
                    textFormat: Text.PlainText
                    font: Theme.dialogTitle
                    color: VeltoColors.text
                }
                contentItem: Label {
                    text: "Tulis tugas dalam satu baris:\n\n• Tanggal: hari ini, besok, lusa, senin…minggu, minggu depan, 21/10\n• Jam: 14:00 atau 09.30\n• Prioritas: ! tinggi, !! mendesak, !rendah\n• Berulang: setiap hari, setiap hari kerja, setiap minggu, setiap bulan\n\nContoh: “Stand-up setiap hari kerja 09.30”"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                // The kit's quiet button alone, not the style's capitals in its accent colour.
                footer: DialogFooter {
                    cancelLabel: "Mengerti"
                    cancelName: "quickAddHelpClose"
                    confirmShown: false
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
