import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates are components that the list view creates; a bound component cannot be created
// by it, so they reach the tab's state by id.
// qmllint disable unqualified

// The transactions: kind, status, month, year and category filters, one row per transaction
// with its review actions, and "Transaksi" for a new one.
Item {
    id: root

    readonly property alias records: records

    signal formRequested(FormPageState form)
    signal toast(string message, bool bad)
    // A transaction was saved, reviewed or deleted.
    signal transactionsChanged

    FinanceRecordsState {
        id: records

        objectName: "financeRecordsState"
        onFormRequested: form => root.formRequested(form)
        onToast: (message, bad) => root.toast(message, bad)
        onRecordsChanged: root.transactionsChanged()
    }
    CenterListView {
        id: list

        objectName: "financeList"
        anchors.fill: parent
        pager: records.list
        model: records.list
        rowGap: Theme.spaceSM
        footerRoom: 96
        emptyGlyph: "account_balance_wallet"
        emptyTitle: "Belum ada transaksi"
        emptyMessage: "Catat pemasukan dan pengeluaran perusahaan di sini."

        headerContent: Column {
            spacing: Theme.spaceM

            FilterChips {
                width: parent.width
                options: records.typeOptions
                value: records.type
                onSelected: value => records.setType(value)
            }
            FilterChips {
                width: parent.width
                allLabel: "Semua status"
                options: records.statusOptions
                value: records.status
                onSelected: value => records.setStatus(value)
            }
            TaxChipRow {
                width: parent.width
                chips: records.chips
                onTapped: key => {
                    if (key === "category") {
                        categorySheet.picker = records.categoryPicker();
                        categorySheet.open();
                        return;
                    }
                    const choice = records.choices(key);
                    choiceSheet.key = key;
                    choiceSheet.title = choice.title;
                    choiceSheet.rows = choice.rows;
                    choiceSheet.open();
                }
            }
        }
        delegate: Item {
            id: cell

            required property int index
            required property var row
            readonly property var card: records.card(cell.index)

            width: list.width
            height: rowCard.implicitHeight

            RowCard {
                id: rowCard

                objectName: "record_" + (cell.card.title ?? "")
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                icon: cell.card.icon ?? ""
                color: CenterUi.tone(cell.card.tone ?? "")
                title: cell.card.title ?? ""
                subtitle: cell.card.subtitle ?? ""
                trailing: cell.card.trailing ?? ""
                trailingColor: CenterUi.tone(cell.card.tone ?? "")
                badge: CenterUi.statusLabel(cell.card.status ?? "")
                badgeColor: CenterUi.statusColor(cell.card.status ?? "")
                tappable: true
                onTapped: {
                    actionSheet.recordId = records.idAt(cell.index);
                    actionSheet.description = records.descriptionAt(cell.index);
                    actionSheet.title = records.actionTitle(cell.index);
                    actionSheet.rows = records.actions(cell.index);
                    actionSheet.open();
                }
            }
        }
    }
    KitButton {
        objectName: "addRecord"
        visible: records.canCreate
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        enabled: !records.busy
        text: "Transaksi"
        glyph: "add"
        fill: CenterUi.tone("accent")
        ink: Theme.textOnAccent
        onClicked: records.create()
    }
    ActionSheet {
        id: actionSheet

        property string recordId
        property string description

        objectName: "recordActions"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "delete") {
                confirm.recordId = actionSheet.recordId;
                confirm.message = actionSheet.description;
                confirm.open();
            } else if (value !== undefined && value !== null)
                records.actOn(actionSheet.recordId, value);
        }
    }
    ActionSheet {
        id: choiceSheet

        property string key

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined && value !== null)
                records.choose(choiceSheet.key, value);
        }
    }
    SearchPickerSheet {
        id: categorySheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                records.pickCategory(value);
        }
    }
    ConfirmDialog {
        id: confirm

        // The transaction asked about: a refresh meanwhile may have moved another into its row.
        property string recordId

        parent: Overlay.overlay
        title: "Hapus transaksi?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                records.actOn(confirm.recordId, "delete");
        }
    }
}
