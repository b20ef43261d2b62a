import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The user's background jobs of Velto AI.
Rectangle {
    id: root

    required property var route
    // A job's detail page stands over this one: the list loads again when it shows again.
    property bool covered: false

    objectName: "aiJobsScreen"
    color: VeltoColors.paper
    onVisibleChanged: {
        if (!root.visible)
            root.covered = true;
        else if (root.covered) {
            root.covered = false;
            jobs.reload();
        }
    }

    AiJobsState {
        id: jobs

        objectName: "aiJobsState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pekerjaan latar"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 820)
        contentHeight: column.implicitHeight + Theme.spaceL
        // Pulled down also when the list is short.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        AiPageRefresh {
            target: scroller
            source: jobs
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Tugas besar dikerjakan Velto AI di server sementara Anda memakai aplikasi lain. Anda mendapat notifikasi saat selesai."
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            EmptyState {
                Layout.fillWidth: true
                visible: jobs.notSupported
                compact: true
                glyph: "cloud_off"
                title: "Belum tersedia"
                message: "Server Velto Duz belum mendukung pekerjaan latar."
            }
            ErrorState {
                Layout.fillWidth: true
                visible: !jobs.notSupported && !jobs.loaded && jobs.error !== ""
                error: jobs.error
                compact: true
                canRetry: true
                onRetry: jobs.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: !jobs.notSupported && !jobs.loaded && jobs.error === ""
                rowCount: 3
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: jobs.loaded && jobs.jobs.length > 0 && jobs.error !== ""
                error: jobs.error
                canRetry: true
                onRetry: jobs.reload()
            }
            EmptyState {
                Layout.fillWidth: true
                visible: !jobs.notSupported && jobs.loaded && jobs.jobs.length === 0
                glyph: "hourglass_empty"
                title: "Belum ada pekerjaan"
                message: "Aktifkan \"Kerjakan di latar\" di bawah kotak tanya Velto AI saat mengirim riset panjang atau dokumen besar."
                actionLabel: "Kembali ke Velto AI"
                actionGlyph: "arrow_back"
                hasAction: true
                tone: VeltoColors.accentAi
                onAction: VeltoOneAppState.back()
            }
            Repeater {
                model: jobs.jobs
                delegate: SoftCard {
                    id: row

                    required property var modelData

                    Layout.fillWidth: true
                    tappable: true
                    innerPadding: Theme.spaceM
                    accessibleLabel: row.modelData.title + ", " + row.modelData.status
                    onTapped: jobs.open(row.modelData.id)

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceXs
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS
                            Rectangle {
                                implicitWidth: 28
                                implicitHeight: 28
                                radius: Theme.radiusNote
                                color: VeltoColors.tint(VeltoColors.accentAi, 0.12)
                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: row.modelData.modeIcon
                                    size: 16
                                    tone: VeltoColors.accentAi
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                color: VeltoColors.text
                                font: Theme.titleSmall
                            }
                            Pill {
                                text: row.modelData.status
                                tone: row.modelData.tone
                            }
                        }
                        ProgressBar {
                            Layout.fillWidth: true
                            visible: row.modelData.active
                            value: row.modelData.progress >= 0 ? row.modelData.progress : 0
                            indeterminate: row.modelData.progress < 0
                            // The AI pages' one accent, the wine colour.
                            Material.accent: VeltoColors.accentAi
                            Accessible.name: "Progres pekerjaan"
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.modelData.active && row.modelData.lastStep !== ""
                            text: row.modelData.lastStep
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                        Text {
                            visible: row.modelData.when !== ""
                            text: row.modelData.when
                            textFormat: Text.PlainText
                            color: VeltoColors.faint
                            font: Theme.labelSmall
                        }
                    }
                }
            }
        }
    }
}
