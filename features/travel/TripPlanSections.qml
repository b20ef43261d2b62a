pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' map members.
// qmllint disable

// The plan and the money of the trip: its itinerary, the budget card with what was spent, and
// the recorded expenses with their actions; new expenses go through the expense sheet.
ColumnLayout {
    id: root

    required property TripDetailScreenState detail
    // The entry the item sheet edits (-1: a new one) and the expense an action sheet is for.
    property int editing: -1
    property int acting: -1

    function editItem(index: int) {
        root.editing = index;
        const range = plan.itineraryRange();
        itinerarySheet.edit(index >= 0 ? plan.items[index] : ({}), range.first ?? "");
    }
    function openExpense(index: int) {
        root.acting = index;
        const menu = plan.expenseMenu(index);
        expenseSheet.title = menu.title;
        expenseSheet.rows = menu.rows;
        expenseSheet.open();
    }

    spacing: Theme.spaceM

    TripPlanState {
        id: plan

        detail: root.detail
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Itinerary"
        actionLabel: plan.canEditItinerary ? "Tambah" : ""
        onAction: root.editItem(-1)
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                visible: plan.items.length === 0
                text: "Belum ada rencana kegiatan."
                textFormat: Text.PlainText
                font: Theme.bodyCompact
                color: VeltoColors.muted
            }
            Repeater {
                model: plan.items

                delegate: ItineraryTile {
                    id: tile

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    item: tile.modelData
                    toggleable: plan.canTick
                    onTapped: {
                        if (plan.canEditItinerary)
                            root.editItem(tile.index);
                    }
                    onToggled: done => plan.toggleDone(tile.index, done)
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Anggaran & biaya"
        actionLabel: plan.canExpense ? "Tambah klaim" : ""
        onAction: addExpense.ask(root.detail.tripId, plan.canReimburse, root.detail.trip)
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                TripFigure {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Estimasi"
                    value: plan.figures.estimate
                }
                TripFigure {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: plan.figures.approved.length > 0
                    label: "Disetujui"
                    value: plan.figures.approved
                }
                TripFigure {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Terpakai"
                    value: plan.figures.spent
                    tone: plan.figures.over ? VeltoColors.bad : VeltoColors.ok
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 8
                visible: plan.progress >= 0
                radius: 6
                color: VeltoColors.paper2
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Terpakai " + Math.round(Math.max(plan.progress, 0) * 100) + "%"

                Rectangle {
                    width: parent.width * Math.max(plan.progress, 0)
                    height: parent.height
                    radius: 6
                    color: plan.figures.over ? VeltoColors.bad : VeltoColors.ok
                }
            }
            Repeater {
                model: plan.budgetRows

                delegate: RowLayout {
                    id: budgetRow

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: budgetRow.modelData.icon
                        size: 16
                        tone: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: budgetRow.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.captionRegular
                        color: VeltoColors.text
                    }
                    Label {
                        text: budgetRow.modelData.amount
                        textFormat: Text.PlainText
                        font.weight: Font.DemiBold
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    Repeater {
        model: plan.expenses

        delegate: ItemDelegate {
            id: expenseRow

            required property var modelData
            required property int index

            objectName: "tripExpense_" + expenseRow.index
            Layout.fillWidth: true
            leftPadding: Theme.spaceM
            rightPadding: Theme.spaceM
            Accessible.name: expenseRow.modelData.title
            onClicked: root.openExpense(expenseRow.index)

            background: Rectangle {
                radius: Theme.radiusControl
                color: expenseRow.down ? Theme.pressed : expenseRow.hovered || expenseRow.visualFocus ? Theme.hover : Theme.transparent
                border.width: expenseRow.visualFocus ? Theme.sizeFocusRing : 0
                border.color: Theme.focusRing
            }
            contentItem: RowLayout {
                spacing: Theme.spaceM

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: VeltoColors.paper2

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: expenseRow.modelData.icon
                        size: 20
                        tone: VeltoColors.text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: expenseRow.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: expenseRow.modelData.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
                Badge2 {
                    text: expenseRow.modelData.chip
                    tone: CenterUi.tone(expenseRow.modelData.tone)
                }
            }
        }
    }
    ItinerarySheet {
        id: itinerarySheet

        parent: Overlay.overlay
        onFinished: entry => {
            if (entry !== undefined)
                plan.saveItem(root.editing, entry);
        }
    }
    TravelExpenseSheet {
        id: addExpense

        parent: Overlay.overlay
        onFinished: bundle => {
            if (bundle !== undefined)
                plan.applySheet(bundle, addExpense.stale);
        }
    }
    ActionSheet {
        id: expenseSheet

        parent: Overlay.overlay
        onFinished: choice => {
            if (choice === "receipts")
                receiptSource.open();
            else if (choice === "delete")
                confirmDelete.open();
            else if (choice !== undefined)
                plan.expenseAction(root.acting, choice);
        }
    }
    ReceiptSourceSheet {
        id: receiptSource

        parent: Overlay.overlay
        onFinished: choice => {
            if (choice !== undefined)
                plan.pickAndUpload(root.acting, choice === "camera");
        }
    }
    ConfirmDialog {
        id: confirmDelete

        parent: Overlay.overlay
        title: "Hapus klaim?"
        message: "Klaim biaya ini akan dihapus dari perjalanan."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                plan.deleteExpense(root.acting);
        }
    }
}
