import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The delivery orders, filtered by status; a long press starts a selection printed as one sheet.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Surat jalan"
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

            DeliveryOrdersState {
                id: orders

                objectName: "deliveryOrdersState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                // The list follows what changed on a page opened from it.
                onDepthChanged: {
                    if (pages.depth === 1)
                        orders.reload();
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "deliveryOrdersBar"
                    width: parent.width
                    title: orders.title
                    canGoBack: true
                    backGlyph: orders.selection.length > 0 ? Theme.iconClose : Theme.iconBack
                    backLabel: orders.selection.length > 0 ? "Batal pilih" : "Kembali"
                    onBack: {
                        if (orders.selection.length > 0)
                            orders.clearSelection();
                        else if (root.StackView.view)
                            root.StackView.view.pop();
                        else
                            CenterUi.back();
                    }

                    KitToolButton {
                        objectName: "deliveryOrdersPrint"
                        visible: orders.selection.length > 0
                        contentItem: CenterIcon {
                            name: "print"
                        }
                        ToolTip.text: "Cetak terpilih"
                        ToolTip.visible: hovered
                        Accessible.name: "Cetak terpilih"
                        onClicked: offer.start(orders.printRequest())
                    }
                }
                CenterListView {
                    id: list

                    objectName: "deliveryOrdersList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    placeholder: orders.phase === "loading" ? "skeleton" : orders.phase === "failed" ? "error" : ""
                    failure: orders.failure
                    skeletonRows: 4
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    model: orders.rows.length
                    onRetryRequested: orders.reload()
                    onRefreshRequested: orders.reload()

                    headerContent: Column {
                        spacing: Theme.spaceM

                        FilterChips {
                            width: parent.width
                            options: orders.filters
                            value: orders.filter
                            onSelected: value => orders.filter = value
                        }
                        EmptyNote {
                            visible: orders.phase === "ready" && orders.rows.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("local_shipping")
                            title: "Belum ada surat jalan"
                            message: "Surat jalan yang dibuat tampil di sini."
                        }
                        Label {
                            visible: orders.rows.length > 0
                            width: parent.width
                            text: "Tahan kartu untuk memilih beberapa surat lalu cetak sekaligus."
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    delegate: RowCard {
                        required property int index
                        readonly property var row: orders.rows[index]

                        objectName: "order_" + row.title
                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        icon: row.selected ? "check" : "local_shipping"
                        color: row.selected ? VeltoColors.info : CenterUi.statusColor(row.status)
                        title: row.title
                        subtitle: row.subtitle
                        meta: row.meta
                        badge: CenterUi.statusLabel(row.status)
                        badgeColor: CenterUi.statusColor(row.status)
                        highlighted: row.selected
                        tappable: true
                        longPressable: true
                        accessibleLabel: row.selected ? "Dipilih, " + row.title : row.title
                        onTapped: {
                            if (orders.tap(row.id))
                                pages.push(CenterUi.viewFor("DeliveryOrderDetailScreen"), {
                                    "route": {
                                        "gate": "Surat jalan",
                                        "args": {
                                            "id": row.id
                                        }
                                    }
                                });
                        }
                        onLongPressed: orders.toggle(row.id)
                    }
                }
                KitButton {
                    objectName: "deliveryOrdersAdd"
                    visible: orders.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Surat jalan"
                    // The page's title reads the same: the button says what it makes.
                    Accessible.name: "Surat jalan baru"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: orders.forms.open([])
                }
            }
            DeliveryOrderFlowHost {
                forms: orders.forms
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            FileOffer {
                id: offer

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
