pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// The employee's attendance home: today's clocks and the way to clocking, the offline queue,
// shortcuts to history, profile and export, administration for those allowed, the month's
// counts, the placement and the last 30 days. History and profile open as pages over it.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    AbsensiScreenState {
        id: hub

        objectName: "hubState"
    }
    AbsensiFiles {
        id: files

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    StackView {
        id: pages

        objectName: "absensiPages"
        anchors.fill: parent
        initialItem: hubPage
    }
    Item {
        id: hubPage

        BigAppBar {
            id: bar

            objectName: "hubBar"
            width: parent.width
            title: "Diradiv"
            // Without the sidebar nothing else leads away from the hub.
            canGoBack: !SidebarScope.present
            onBack: VeltoOneAppState.back()

            RoundIconButton {
                objectName: "hubWeb"
                glyph: Theme.iconOpenExternal
                tooltip: "Buka Hadiro web"
                fill: Theme.transparent
                onClicked: hub.openWeb()
            }
        }
        Flickable {
            id: flick

            objectName: "hubFlick"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: body.implicitHeight + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh {
                parent: flick.parent
                target: flick
                running: hub.loading && hub.phase !== AbsensiScreenState.Loading
                onTriggered: hub.reload()
            }

            ContentWidth {
                x: Theme.spaceL
                y: Theme.spaceS
                width: flick.width - 2 * Theme.spaceL
                height: body.implicitHeight
                maximumWidth: 720

                Column {
                    id: body

                    width: parent.width
                    spacing: Theme.spaceM

                    SkeletonList {
                        visible: hub.phase === AbsensiScreenState.Loading
                        width: parent.width
                        rowCount: 4
                    }
                    EmptyState {
                        objectName: "noEmployee"
                        visible: hub.phase === AbsensiScreenState.NoEmployee
                        width: parent.width
                        glyph: "badge"
                        title: "Belum terhubung ke data pegawai"
                        message: "Akun VELTO ID Anda belum dikaitkan dengan kode karyawan Diradiv. Minta admin menyinkronkan direktori."
                    }
                    ErrorState {
                        objectName: "hubError"
                        visible: hub.phase === AbsensiScreenState.Failed
                        width: parent.width
                        defaultTitle: "Gagal memuat"
                        error: hub.error
                        canRetry: true
                        onRetry: hub.reload()
                    }
                    Column {
                        visible: hub.phase === AbsensiScreenState.Ready
                        width: parent.width
                        spacing: Theme.spaceM

                        OfflineBanner {
                            width: parent.width
                            data: hub.offline
                        }
                        TodayCard {
                            width: parent.width
                            today: hub.today
                            busy: clockGuard.checking
                            onClock: clockGuard.openClock()
                        }
                        OfflineAttendancePanel {
                            objectName: "offlinePanel"
                            width: parent.width
                            sub: hub.sub
                        }
                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceS

                            QuickAction {
                                objectName: "quickHistory"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "history"
                                label: "Riwayat"
                                tone: VeltoColors.info
                                onClicked: root.openHistory()
                            }
                            QuickAction {
                                objectName: "quickProfile"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "badge"
                                label: "Profil"
                                tone: VeltoColors.accentAbsensi
                                onClicked: root.openProfile()
                            }
                            QuickAction {
                                objectName: "quickExport"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: Theme.iconDownload
                                label: "Export"
                                tone: VeltoColors.ok
                                onClicked: exportFlow.start()
                            }
                        }
                        SoftCard {
                            visible: hub.canManage
                            width: parent.width

                            MenuRow {
                                objectName: "manageRow"
                                width: parent.width
                                glyph: "groups"
                                title: "Kelola Diradiv"
                                subtitle: "Tim hari ini, pegawai, absensi, laporan kinerja & data master"
                                tappable: true
                                last: true
                                onActivated: hub.openManage()
                            }
                        }
                        HubSections {
                            width: parent.width
                            summary: hub.summary
                            placement: hub.placement
                            recent: hub.recent
                            onSeeAll: root.openHistory()
                        }
                    }
                }
            }
        }
    }
    Component {
        id: historyPage

        AttendanceHistoryScreen {
            onBack: pages.pop()
        }
    }
    Component {
        id: profilePage

        EmployeeProfileScreen {
            stack: pages
            onBack: pages.pop()
            // The placement card carries the employee's name.
            onSaved: hub.reload()
        }
    }
    function openHistory() {
        pages.push(historyPage);
    }
    function openProfile() {
        pages.push(profilePage);
    }
    ExportFlowSheets {
        id: exportFlow

        files: files
    }
    ClockGuardDialogs {
        id: clockGuard

        // History or the profile opened over the hub while the server was asked: nothing opens.
        shown: root.visible && pages.depth === 1
    }
    ToastHost {
        id: toasts

        objectName: "hubToasts"
    }
}
