import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The review queue: the summary's tiles, the status chips and the requests.
Flickable {
    id: root

    required property PersonalHrState state
    readonly property bool failed: Object.keys(root.state.queueFailure).length > 0

    signal requestOpened(string id)

    contentHeight: content.implicitHeight + Theme.spaceXxl
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: {
            root.state.reloadQueue();
            root.state.loadSummary();
        }
    }
    ColumnLayout {
        id: content

        x: Math.max(Theme.spaceL, (root.width - Theme.sizeColumnWidth) / 2)
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            visible: root.state.hasSummary
            spacing: Theme.spaceS

            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.state.tiles.pending ?? "0"
                label: "Menunggu"
                glyph: "hourglass_top"
                iconTone: VeltoColors.warn
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.state.tiles.complete ?? "0/0"
                label: "Data lengkap"
                glyph: "task_alt"
                iconTone: VeltoColors.ok
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.state.tiles.imports ?? "0"
                label: "Usulan arsip"
                glyph: "inventory_2"
                iconTone: VeltoColors.info
            }
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.state.tiles.keysMissing === true
            tone: VeltoColors.badSoft
            innerPadding: Theme.spaceL

            Label {
                width: parent.width
                text: "Kunci enkripsi produksi (PERSONAL_ENC_KEYS) belum dipasang di gateway."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.bad
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chips

                spacing: Theme.spaceS

                Repeater {
                    model: [["pending", "Menunggu"], ["approved", "Disetujui"], ["rejected", "Ditolak"], ["all", "Semua"]]

                    KitChip {
                        required property var modelData

                        text: modelData[1]
                        chosen: root.state.status === modelData[0]
                        onClicked: root.state.setStatus(modelData[0])
                    }
                }
            }
        }
        ErrorState {
            objectName: "hrQueueError"
            Layout.fillWidth: true
            visible: root.failed
            compact: true
            error: root.state.queueFailure
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: root.state.reloadQueue()
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: root.state.queueLoading
            rowCount: 4
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !root.state.queueLoading && !root.failed && root.state.queue.length === 0
            compact: true
            glyph: Theme.iconInbox
            title: "Tidak ada pengajuan"
            message: "Pengajuan perubahan identitas & rekening akan muncul di sini."
        }
        SoftCard {
            Layout.fillWidth: true
            visible: !root.state.queueLoading && !root.failed && root.state.queue.length > 0

            Column {
                id: queueColumn

                width: parent.width

                Repeater {
                    model: root.state.queue

                    MenuRow {
                        id: row

                        required property var modelData
                        required property int index

                        objectName: "hrQueueRow_" + row.index
                        width: queueColumn.width
                        glyph: row.modelData.icon
                        tone: row.modelData.iconTone === "warn" ? VeltoColors.warn : VeltoColors.info
                        title: row.modelData.title
                        subtitle: row.modelData.subtitle
                        last: row.index === root.state.queue.length - 1
                        tappable: true
                        trailing: Component {
                            StatusPill {
                                chip: row.modelData.chip
                            }
                        }
                        onActivated: root.requestOpened(row.modelData.id)
                    }
                }
            }
        }
    }
}
