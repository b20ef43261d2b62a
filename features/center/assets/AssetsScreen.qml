import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The asset inventory: a dashboard tab and the filtered list, from which an asset is opened,
// created, exported, imported, or selected with others to print their labels.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Aset"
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

            AssetsScreenState {
                id: assets

                objectName: "assetsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onDetailRequested: (id, record) => pages.push(CenterUi.viewFor("AssetDetailScreen"), {
                        "route": {
                            "gate": "Aset",
                            "args": {
                                "id": id
                            },
                            "record": record
                        }
                    })
                onImportFinished: (summary, errors) => {
                    importDialog.summary = summary;
                    importDialog.errors = errors;
                    importDialog.open();
                }
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                // The list follows what changed on a page opened from it.
                onDepthChanged: {
                    if (pages.depth === 1)
                        assets.refresh();
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "assetsBar"
                    width: parent.width
                    title: assets.title
                    canGoBack: true
                    backGlyph: assets.selection.length > 0 ? Theme.iconClose : Theme.iconBack
                    backLabel: assets.selection.length > 0 ? "Batal pilih" : "Kembali"
                    onBack: assets.selection.length > 0 ? assets.clearSelection() : CenterUi.back()

                    KitToolButton {
                        objectName: "assetsLabels"
                        visible: assets.selection.length > 0
                        contentItem: CenterIcon {
                            name: "qr_code_2"
                        }
                        ToolTip.text: "Cetak label"
                        ToolTip.visible: hovered
                        Accessible.name: "Cetak label"
                        onClicked: offer.start(assets.labelsRequest())
                    }
                    KitToolButton {
                        objectName: "assetsScan"
                        visible: assets.selection.length === 0
                        contentItem: CenterIcon {
                            name: "qr_code_scanner"
                        }
                        ToolTip.text: "Pindai"
                        ToolTip.visible: hovered
                        Accessible.name: "Pindai"
                        onClicked: pages.push(CenterUi.viewFor("AssetScannerScreen"), {
                                "route": {
                                    "gate": "Pindai aset",
                                    "args": {
                                        "single": false
                                    }
                                }
                            })
                    }
                    KitToolButton {
                        objectName: "assetsMore"
                        visible: assets.selection.length === 0
                        contentItem: CenterIcon {
                            name: "more_vert"
                        }
                        ToolTip.text: "Lainnya"
                        ToolTip.visible: hovered
                        Accessible.name: "Lainnya"
                        onClicked: {
                            if (assets.menuRows.length > 0)
                                moreSheet.open();
                        }
                    }
                }
                KitTabBar {
                    id: tabs

                    objectName: "assetsTabs"
                    anchors.top: bar.bottom
                    width: parent.width
                    // The inventory opens on its list.
                    currentIndex: 1

                    Repeater {
                        model: ["Dasbor", "Daftar"]

                        delegate: KitTabButton {
                            id: tabButton

                            required property string modelData

                            width: tabs.width / 2
                            text: tabButton.modelData
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: tabs.currentIndex

                    Loader {
                        active: tabs.currentIndex === 0
                        sourceComponent: AssetsDashboard {
                            onAssetRequested: id => assets.detailRequested(id, {})
                        }
                    }
                    AssetsList {
                        assets: assets
                        onPickLocation: {
                            locationSheet.picker = assets.locationPicker();
                            locationSheet.open();
                        }
                        onPickChip: key => {
                            chipSheet.key = key;
                            const sheet = assets.chipSheet(key);
                            chipSheet.title = sheet.title;
                            chipSheet.rows = sheet.rows;
                            chipSheet.open();
                        }
                    }
                }
                KitButton {
                    objectName: "assetsAdd"
                    visible: assets.showCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Aset"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: assets.create()
                }
            }
            AssetActionHost {
                actions: assets.actions
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            FileOffer {
                id: offer

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ActionSheet {
                id: moreSheet

                objectName: "assetsMoreSheet"
                parent: Overlay.overlay
                rows: assets.menuRows
                onFinished: value => {
                    if (value === "export")
                        offer.start(assets.exportRequest());
                    else if (value === "import")
                        assets.importCsv();
                }
            }
            ActionSheet {
                id: chipSheet

                property string key

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        assets.chooseChip(chipSheet.key, value);
                }
            }
            SearchPickerSheet {
                id: locationSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        assets.chooseLocation(value);
                }
            }
            ImportResultDialog {
                id: importDialog

                onClosed: assets.refresh()
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
