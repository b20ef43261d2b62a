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
                id: register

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
                        filter: register.exportFilter
                    }
                }
                CenterListView {
                    id: list

                    // Until the user scrolls, the list keeps its top in view while the header
                    // grows (the summary replacing its placeholder).
                    property bool moved: false

                    objectName: "taxList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: register.list
                    model: register.list
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    emptyGlyph: "receipt"
                    emptyTitle: "Belum ada catatan pajak"
                    emptyMessage: register.emptyMessage
                    onMovementStarted: list.moved = true
                    onOriginYChanged: {
                        if (!list.moved)
                            list.positionViewAtBeginning();
                    }

                    headerContent: TaxesHeader {
                        // The header has a property of this name: the id must differ.
                        taxes: register
                        onChoose: (key, title) => {
                            choiceSheet.key = key;
                            choiceSheet.title = title;
                            choiceSheet.rows = register.choices(key);
                            choiceSheet.open();
                        }
                    }
                    delegate: TaxCard {
                        required property int index
                        required property var row

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        card: register.card(index)
                        onOpened: pages.push(detailPage, {
                                "recordId": card.id,
                                "initialRecord": register.rowAt(index)
                            })
                    }
                }
                KitButton {
                    objectName: "addTax"
                    visible: register.canCreate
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
                            register.refresh();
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
                            register.refresh();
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
                        register.choose(choiceSheet.key, value);
                }
            }
        }
    }
}
