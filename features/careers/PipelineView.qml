import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Careers

// qmllint disable

// The applicant list with its search, sort, stage chips, selection bar and bulk actions.
Item {
    id: root

    property string jobId
    property string initialStage

    signal applicantRequested(string id, string name)
    signal bulkApplied

    function reload() {
        pipeline.load();
    }

    Component.onCompleted: {
        if (root.initialStage !== "")
            pipeline.setStage(root.initialStage);
        else
            pipeline.load();
    }

    PipelineState {
        id: pipeline

        objectName: "pipelineState"
        jobId: root.jobId
        onOfferConfirmationRequested: title => {
            offer.title = title;
            offer.open();
        }
        onRejectSheetRequested: count => reject.openFor(count)
        onBulkApplied: root.bulkApplied()
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS

            SearchBox {
                objectName: "pipelineSearch"
                Layout.fillWidth: true
                hint: "Cari nama, email, kode, kota…"
                Accessible.name: "Cari kandidat"
                onTextEdited: pipeline.searchEdited(text)
                onAccepted: pipeline.searchSubmitted(text)
                onChanged: query => {
                    if (query === "")
                        pipeline.searchSubmitted("");
                }
            }
            RoundIconButton {
                id: sortButton

                glyph: "sort"
                ink: pipeline.sort === "score" ? VeltoColors.tabDark : VeltoColors.text
                tooltip: pipeline.sort === "score" ? "Urutkan (skor AI tertinggi)" : "Urutkan (terbaru)"
                onClicked: sortMenu.popupUnder(sortButton)

                KitMenu {
                    id: sortMenu

                    objectName: "pipelineSort"
                    entries: [{
                            "action": "recent",
                            "glyph": pipeline.sort !== "score" ? "check" : "",
                            "label": "Terbaru"
                        }, {
                            "action": "score",
                            "glyph": pipeline.sort === "score" ? "check" : "",
                            "label": "Skor AI tertinggi"
                        }]
                    onFinished: value => {
                        if (value !== undefined)
                            pipeline.setSort(value);
                    }
                }
            }
        }
        ChipRow {
            objectName: "pipelineStages"
            Layout.fillWidth: true
            implicitHeight: Theme.sizeChip + Theme.spaceXs
            model: pipeline.chips

            delegate: StageChip {
                required property var modelData

                chip: modelData
                onClicked: pipeline.setStage(modelData.key)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: pipeline.selectedCount > 0
            implicitHeight: bar.implicitHeight + 2 * Theme.spaceXs
            radius: Theme.radiusControl
            color: VeltoColors.ink
            Accessible.role: Accessible.StatusBar

            RowLayout {
                id: bar

                x: Theme.spaceM
                y: Theme.spaceXs
                width: parent.width - 2 * Theme.spaceM

                Label {
                    Layout.fillWidth: true
                    text: pipeline.selectedCount + " dipilih"
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: Theme.textOnDark
                }
                RoundIconButton {
                    glyph: "select_all"
                    tooltip: "Pilih semua"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: pipeline.selectAll()
                }
                BusyIndicator {
                    visible: pipeline.busy
                    implicitWidth: Theme.sizeSpinner
                    implicitHeight: Theme.sizeSpinner
                }
                RoundIconButton {
                    visible: !pipeline.busy && pipeline.canManage
                    glyph: "psychology"
                    tooltip: "Screening AI"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: pipeline.bulkScreen()
                }
                RoundIconButton {
                    visible: !pipeline.busy && pipeline.canManage
                    glyph: "do_not_disturb_on"
                    tooltip: "Tidak dilanjutkan"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: pipeline.bulkStage("ditolak")
                }
                RoundIconButton {
                    visible: !pipeline.busy && pipeline.canManage
                    glyph: "drive_file_move"
                    tooltip: "Pindah tahap"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: move.open()
                }
                RoundIconButton {
                    glyph: "close"
                    tooltip: "Batalkan pilihan"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: pipeline.clearSelection()
                }
            }
        }
        DataBody {
            Layout.fillWidth: true
            Layout.fillHeight: true
            loading: pipeline.loading
            error: pipeline.count === 0 && pipeline.error !== "" ? pipeline.error : null
            empty: pipeline.count === 0
            onRefresh: pipeline.load()

            emptyPanel: EmptyState {
                glyph: "groups"
                tone: VeltoColors.accentCareers
                title: pipeline.emptyTitle
                message: pipeline.emptyMessage
                hasAction: pipeline.stage !== ""
                actionLabel: "Lihat semua tahap"
                actionGlyph: "filter_alt_off"
                onAction: pipeline.setStage("")
            }
            content: ListView {
                id: list

                objectName: "pipelineList"
                clip: true
                spacing: Theme.spaceS
                model: pipeline.tiles
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {
                }
                PullToRefresh {
                    target: list
                    onTriggered: pipeline.load()
                }

                header: ColumnLayout {
                    width: ListView.view.width

                    ErrorNote {
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spaceL
                        Layout.rightMargin: Theme.spaceL
                        visible: pipeline.error !== ""
                        error: pipeline.error
                        canRetry: true
                        onRetry: pipeline.load()
                    }
                    Label {
                        Layout.leftMargin: Theme.spaceL
                        Layout.bottomMargin: Theme.spaceXs
                        text: pipeline.headerText
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                // The row's "tile" role fills the tile's own required property.
                delegate: ApplicantTile {
                    id: item

                    x: Theme.spaceL
                    width: ListView.view.width - 2 * Theme.spaceL
                    selecting: pipeline.selectedCount > 0
                    onTapped: {
                        if (pipeline.selectedCount > 0)
                            pipeline.toggle(item.tile.id);
                        else
                            root.applicantRequested(item.tile.id, item.tile.name);
                    }
                    onLongPressed: {
                        if (pipeline.canManage)
                            pipeline.toggle(item.tile.id);
                    }
                }
            }
        }
    }
    StagePickerSheet {
        id: move

        title: "Pindahkan " + pipeline.selectedCount + " kandidat ke…"
        options: pipeline.moveOptions
        onChosen: stage => pipeline.bulkStage(stage)
    }
    RejectSheet {
        id: reject

        onConfirmed: (reason, notify) => pipeline.confirmReject(reason, notify)
    }
    ConfirmDialog {
        id: offer

        message: "Email kabar baik dikirim otomatis bila SMTP aktif."
        confirmLabel: "Lanjutkan"
        onAnswered: yes => {
            if (yes)
                pipeline.confirmOffer();
        }
    }
}
