pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The goods of a new delivery order: scanned labels, assets found in the master and typed free
// items; a row swiped to the left is removed.
Rectangle {
    id: root

    required property DeliveryItemsState items
    required property StackView pages

    signal leaving

    color: VeltoColors.paper
    Keys.onEscapePressed: root.close()

    function close() {
        root.items.cancel();
        root.leaving();
    }

    BigAppBar {
        id: bar

        width: parent.width
        title: "Barang surat jalan"
        canGoBack: true
        onBack: root.close()
    }
    Column {
        id: tools

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceS

        Row {
            spacing: Theme.spaceS

            KitButton {
                objectName: "itemsScan"
                width: (tools.width - Theme.spaceS) / 2
                text: "Pindai"
                glyph: "qr_code_scanner"
                onClicked: {
                    const scanner = root.pages.push(CenterUi.viewFor("AssetScannerScreen"), {
                        "route": {
                            "gate": "Pindai aset",
                            "args": {
                                "single": true
                            }
                        }
                    });
                    scanner.picked.connect(record => root.items.addAsset(record));
                }
            }
            KitButton {
                objectName: "itemsSearch"
                width: (tools.width - Theme.spaceS) / 2
                text: "Cari aset"
                glyph: "search"
                onClicked: {
                    searchSheet.picker = root.items.search();
                    searchSheet.open();
                }
            }
        }
        TextLinkButton {
            objectName: "itemsFree"
            text: "Tambah barang luar / manual"
            glyph: "add"
            ink: VeltoColors.accentCenter
            onClicked: root.items.editItem(-1)
        }
    }
    ListView {
        id: list

        objectName: "itemsList"
        anchors.top: tools.bottom
        anchors.topMargin: Theme.spaceM
        anchors.left: parent.left
        anchors.right: parent.right
        // As tall as its rows, so the hint follows the last one; scrolls once they fill the page.
        height: Math.min(list.contentHeight, next.y - Theme.spaceL - hint.implicitHeight - Theme.spaceS - list.y)
        clip: true
        spacing: Theme.spaceSM
        model: root.items.rows

        // The kit's row: a finger or a pointer drag uncovers "Hapus", which removes the row at
        // once; its right-click menu and the menu key offer "Hapus" too.
        delegate: SwipeRow {
            id: cell

            required property int index
            // The row from the model, not read from the list: a row read by index is gone while
            // the list still holds the removed row's delegate.
            required property var modelData
            readonly property var row: cell.modelData

            objectName: "item_" + cell.row.title
            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            group: "deliveryItems"
            Accessible.name: cell.row.title
            endActions: [
                SwipeAction {
                    glyph: "delete"
                    label: "Hapus"
                    destructive: true
                    onTriggered: root.items.remove(cell.index)
                }
            ]
            swipe.onOpened: root.items.remove(cell.index)

            RowCard {
                width: cell.width
                icon: cell.row.linked ? "inventory_2" : "add_box"
                color: cell.row.linked ? VeltoColors.kraftDark : VeltoColors.info
                title: cell.row.title
                subtitle: cell.row.subtitle
                trailing: cell.row.trailing
                tappable: true
                onTapped: root.items.editItem(cell.index)
            }
        }
    }
    // Over the empty list rather than its header: Qt 6.4's list view makes its header in a context
    // of its own, which this file's bound components refuse, so the note was never made.
    EmptyNote {
        objectName: "itemsEmpty"
        visible: root.items.rows.length === 0
        anchors.top: list.top
        anchors.left: list.left
        anchors.right: list.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        glyph: CenterUi.glyph("inventory_2")
        title: "Belum ada barang"
        message: "Pindai label aset, cari dari master aset, atau tambahkan barang luar."
    }
    Label {
        id: hint

        visible: root.items.rows.length > 0
        anchors.top: list.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        text: "Geser ke kiri untuk menghapus barang."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    KitButton {
        id: next

        objectName: "itemsNext"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        enabled: root.items.rows.length > 0
        text: root.items.nextLabel
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: root.items.finish()
    }
    SearchPickerSheet {
        id: searchSheet

        objectName: "itemsSearchSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.items.picked(value);
        }
    }
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onFormRequested(form: FormPageState) {
            root.pages.push(itemForm.createObject(null, {
                "form": form
            }));
        }

        target: root.items
    }
    // qmllint enable
    Component {
        id: itemForm

        FormPage {
            id: shownForm

            onClosed: {
                root.pages.pop();
                shownForm.destroy();
            }
        }
    }
}
