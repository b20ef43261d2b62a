import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The tax register: the period's obligations per type, the overdue banner, filters and the
// record cards; a card opens its record.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Pajak"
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

            TaxesScreenState {
                id: taxes

                objectName: "taxesState"
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: "Pajak"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        path: "/hris/finance/taxes/export"
                        formats: ["xlsx"]
                        baseName: "pajak"
                        filter: taxes.exportFilter
                    }
                }
                CenterListView {
                    id: list

                    objectName: "taxList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: taxes.list
                    model: taxes.list
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    emptyGlyph: "receipt"
                    emptyTitle: "Belum ada catatan pajak"
                    emptyMessage: taxes.emptyMessage

                    headerContent: TaxesHeader {
                        taxes: taxes
                        onChoose: (key, title) => {
                            choiceSheet.key = key;
                            choiceSheet.title = title;
                            choiceSheet.rows = taxes.choices(key);
                            choiceSheet.open();
                        }
                    }
                    delegate: TaxCard {
                        required property int index
                        required property var row

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        card: taxes.card(index)
                        onOpened: pages.push(detailPage, {
                                "recordId": card.id,
                                "initialRecord": taxes.rowAt(index)
                            })
                    }
                }
                KitButton {
                    objectName: "addTax"
                    visible: taxes.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Pajak"
                    glyph: "add"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: pages.push(formPage, {})
                }
            }
            Component {
                id: formPage

                TaxFormView {
                    onClosed: saved => {
                        pages.pop();
                        if (saved) {
                            toasts.show("Catatan pajak disimpan", false, "", null);
                            taxes.refresh();
                        }
                    }
                }
            }
            Component {
                id: detailPage

                TaxDetailView {
                    onClosed: result => {
                        pages.pop();
                        if (result)
                            taxes.refresh();
                    }
                }
            }
            ToastHost {
                id: toasts
            }
            ActionSheet {
                id: choiceSheet

                property string key

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        taxes.choose(choiceSheet.key, value);
                }
            }
        }
    }
}
