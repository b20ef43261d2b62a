import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The asset purchases recorded in the back office: a search, the count and total of what passes,
// and a sheet per purchase.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Riwayat pembelian"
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

            AssetPurchasesState {
                id: purchases

                objectName: "purchasesState"
            }
            BigAppBar {
                id: bar

                width: parent.width
                title: "Riwayat pembelian"
                canGoBack: true
                onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
            }
            CenterListView {
                id: list

                objectName: "purchasesList"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                placeholder: purchases.phase === "loading" ? "skeleton" : purchases.phase === "failed" ? "error" : ""
                failure: purchases.failure
                skeletonRows: 4
                rowGap: Theme.spaceSM
                model: purchases.rows.length
                onRetryRequested: purchases.reload()
                onRefreshRequested: purchases.reload()

                headerContent: Column {
                    spacing: Theme.spaceM

                    SearchBox {
                        width: parent.width
                        hint: "Cari barang, supplier, invoice"
                        onChanged: query => purchases.query = query
                    }
                    // The count and the sum of what was loaded: while loading, or when the load
                    // failed, there is nothing to count, and "0 pembelian" would say there is none.
                    SoftCard {
                        visible: purchases.phase === "ready"
                        width: parent.width
                        innerPadding: Theme.spaceL

                        Row {
                            spacing: Theme.spaceM

                            CenterIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "shopping_bag"
                                tone: VeltoColors.ok
                            }
                            Column {
                                Label {
                                    objectName: "purchasesCount"
                                    text: purchases.countText
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                                Label {
                                    objectName: "purchasesTotal"
                                    text: purchases.totalText
                                    textFormat: Text.PlainText
                                    font: Theme.titleMedium
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                    EmptyNote {
                        visible: purchases.phase === "ready" && purchases.rows.length === 0
                        width: parent.width
                        glyph: CenterUi.glyph("shopping_bag")
                        title: purchases.emptyNote.title
                        message: purchases.emptyNote.message
                    }
                }
                delegate: RowCard {
                    required property int index
                    readonly property var row: purchases.rows[index]

                    x: Theme.spaceL
                    width: list.width - 2 * Theme.spaceL
                    icon: "receipt"
                    color: VeltoColors.ok
                    title: row.title
                    subtitle: row.subtitle
                    meta: row.meta
                    trailing: row.amount
                    tappable: true
                    onTapped: {
                        sheet.rows = purchases.sheet(row.id);
                        sheet.open();
                    }
                }
            }
            VeltoSheet {
                id: sheet

                property var rows: []

                parent: Overlay.overlay

                Column {
                    x: Theme.spaceXl
                    width: sheet.width - 2 * Theme.spaceXl

                    Repeater {
                        model: sheet.rows

                        InfoRow {
                            id: sheetRow

                            required property var modelData

                            width: parent.width
                            label: sheetRow.modelData.label
                            value: sheetRow.modelData.value
                        }
                    }
                }
            }
        }
    }
}
