pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Org

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Ringkasan SDM": head counts only — no names, salaries or personal data.
Rectangle {
    id: root

    readonly property var body: summary.body

    signal closed

    color: VeltoColors.paper

    HrSummaryState {
        id: summary

        objectName: "hrSummaryState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Ringkasan SDM"
        canGoBack: true
        onBack: root.closed()
    }
    SkeletonList {
        visible: summary.phase === HrSummaryState.Loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    ErrorState {
        objectName: "hrSummaryError"
        visible: summary.phase === HrSummaryState.Failed
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXxl * 2
        width: parent.width
        error: summary.failure
        defaultTitle: "Ringkasan gagal dimuat"
        canRetry: true
        onRetry: summary.retry()
    }
    Flickable {
        id: page

        visible: summary.phase === HrSummaryState.Ready
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (page.width - Theme.sizeColumnWidth) / 2)
            width: Math.min(page.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
            spacing: Theme.spaceSM

            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                columns: 2
                rowSpacing: Theme.spaceSM
                columnSpacing: Theme.spaceSM

                Repeater {
                    model: root.body.tiles ?? []

                    StatTile {
                        required property var modelData

                        objectName: "tile_" + modelData.label
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: (column.width - Theme.spaceSM) / 2 / 1.55
                        value: modelData.value
                        label: modelData.label
                        glyph: modelData.glyph
                        iconTone: modelData.tone === "ok" ? VeltoColors.ok : modelData.tone === "warn" ? VeltoColors.warn : modelData.tone === "accent2" ? VeltoColors.info : VeltoColors.kraft
                    }
                }
            }
            HrSection {
                title: "Komposisi"
                rows: root.body.composition ?? []
            }
            HrSection {
                visible: (root.body.divisions ?? []).length > 0
                title: "Internal per divisi"
                rows: root.body.divisions ?? []
            }
            HrSection {
                visible: (root.body.projects ?? []).length > 0
                title: "Karyawan projek per projek"
                rows: root.body.projects ?? []
            }
            HrSection {
                title: "Projek berakhir"
                lines: root.body.ending ?? []
            }
            SectionHeader {
                Layout.fillWidth: true
                padTop: Theme.spaceXxlXxxl
                padBottom: Theme.spaceSM
                title: "Kehadiran hari ini"
            }
            SoftCard {
                Layout.fillWidth: true
                visible: root.body.attendance !== undefined
                innerPadding: Theme.spaceL

                // 16 between figures, 8 between wrapped lines: the figures carry the rest.
                Flow {
                    width: parent.width
                    spacing: Theme.spaceS

                    Repeater {
                        model: root.body.attendance ?? []

                        Column {
                            required property var modelData

                            rightPadding: Theme.spaceS

                            Label {
                                text: modelData.value
                                textFormat: Text.PlainText
                                font: Theme.tabular(Theme.titleLarge)
                                color: VeltoColors.text
                            }
                            Label {
                                text: modelData.label
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.ink3
                            }
                        }
                    }
                }
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: root.body.attendance === undefined
                glyph: Theme.iconCloudOff
                title: "Hadiro belum terjangkau"
                message: "Angka kehadiran akan tampil saat layanan tersedia."
            }
            SectionHeader {
                Layout.fillWidth: true
                padTop: Theme.spaceXxlXxxl
                padBottom: Theme.spaceSM
                title: "Pengajuan bulan ini"
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: root.body.leave === undefined
                glyph: Theme.iconCloudOff
                title: "Data pengajuan belum tersedia"
                message: "Angka cuti/izin dari Velto Center akan tampil di sini."
            }
            SoftCard {
                Layout.fillWidth: true
                visible: root.body.leave !== undefined
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        Layout.fillWidth: true
                        visible: root.body.leave !== undefined && root.body.leave.queue !== undefined
                        text: root.body.leave !== undefined ? (root.body.leave.queue ?? "") : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                    Label {
                        visible: root.body.leave !== undefined && root.body.leave.rows.length === 0
                        text: "Belum ada pengajuan."
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                    Repeater {
                        model: root.body.leave !== undefined ? root.body.leave.rows : []

                        HrLine {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
            Label {
                objectName: "hrFootnote"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                text: root.body.footnote ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
        }
    }
    PullToRefresh {
        target: page
        running: summary.refreshing
        onTriggered: summary.refresh()
    }
}
