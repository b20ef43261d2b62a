pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Home
import Velto.Widgets
import Velto.Work

// "Tugas saya": the kanban tasks assigned to the user in the Center, grouped by project, with
// the open / finished / all filter.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    MyTasksScreenState {
        id: screen

        objectName: "myTasksState"
    }
    Component.onCompleted: screen.load()

    BigAppBar {
        id: bar

        objectName: "myTasksBar"
        width: parent.width
        title: "Tugas saya"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        id: list

        objectName: "myTasksList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (list.contentY < -64)
                screen.refresh();
        }

        Column {
            id: body

            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            bottomPadding: Theme.spaceXxxxl
            spacing: Theme.spaceM

            Row {
                spacing: Theme.spaceS

                Repeater {
                    model: [
                        {
                            label: "Belum selesai",
                            status: "open"
                        },
                        {
                            label: "Selesai",
                            status: "done"
                        },
                        {
                            label: "Semua",
                            status: "all"
                        }
                    ]

                    delegate: AppsChip {
                        id: chip

                        required property var modelData

                        objectName: "chip_" + chip.modelData.status
                        label: chip.modelData.label
                        selected: screen.status === chip.modelData.status
                        onClicked: screen.setStatus(chip.modelData.status)
                    }
                }
            }
            SkeletonList {
                visible: screen.view === "loading"
                width: parent.width
                rowCount: 4
            }
            ErrorState {
                objectName: "myTasksError"
                visible: screen.view === "error"
                width: parent.width
                error: screen.errorText
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: screen.load()
            }
            EmptyNote {
                objectName: "myTasksLocked"
                visible: screen.view === "locked"
                width: parent.width
                glyph: "lock_outline"
                title: "Tugas belum tersedia"
                message: "Akun Anda belum punya akses tugas di Velto Center."
            }
            EmptyState {
                objectName: "myTasksEmpty"
                visible: screen.view === "empty"
                width: parent.width
                glyph: "task_alt"
                tone: VeltoColors.ok
                title: screen.emptyTitle
                message: "Tugas kanban yang ditugaskan ke Anda akan muncul di sini."
            }
            Repeater {
                model: screen.view === "list" ? screen.groups : []

                delegate: TaskGroup {
                    required property var modelData

                    width: body.width
                    group: modelData
                    onOpenProject: projectId => screen.openProject(projectId)
                }
            }
        }
    }
}
