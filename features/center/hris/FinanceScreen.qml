import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// The finance book: the year's summary, the transactions with their review and the categories;
// the export carries the filters of "Transaksi" once that tab was opened.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Keuangan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            property int tab: 0

            function pushForm(form: FormPageState) {
                pages.push(formPage.createObject(null, {
                            "form": form
                        }));
            }

            color: VeltoColors.paper

            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "financeBar"
                    width: parent.width
                    title: "Keuangan"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        path: "/hris/finance/export"
                        formats: ["pdf", "xlsx", "csv"]
                        baseName: "keuangan"
                        filter: recordsTab.item ? recordsTab.item.records.exportFilter : ({}) // qmllint disable
                    }
                }
                KitTabBar {
                    id: tabs

                    objectName: "financeTabs"
                    anchors.top: bar.bottom
                    width: parent.width
                    currentIndex: pageRoot.tab
                    onCurrentIndexChanged: pageRoot.tab = tabs.currentIndex

                    Repeater {
                        model: ["Ringkasan", "Transaksi", "Kategori"]

                        delegate: KitTabButton {
                            id: tabButton

                            required property string modelData

                            width: tabButton.TabBar.tabBar ? tabButton.TabBar.tabBar.width / 3 : tabButton.implicitWidth
                            text: tabButton.modelData
                            Accessible.name: tabButton.text
                        }
                    }
                }
                // A swipe turns the page as a tab does.
                SwipeView {
                    id: tabPages

                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    clip: true
                    currentIndex: pageRoot.tab
                    onCurrentIndexChanged: pageRoot.tab = tabPages.currentIndex

                    FinanceSummaryTab {
                        id: summaryTab
                    }
                    // Built when first shown, then kept: its filters stay while another tab
                    // shows, and the export reads them.
                    Loader {
                        id: recordsTab

                        property bool visited: pageRoot.tab === 1 || recordsTab.visited

                        active: recordsTab.visited

                        sourceComponent: FinanceRecordsTab {
                            onFormRequested: form => pageRoot.pushForm(form)
                            onTransactionsChanged: summaryTab.reload() // qmllint disable
                            onToast: (message, bad) => toasts.show(message, bad, "", null)
                        }
                    }
                    Loader {
                        active: pageRoot.tab === 2

                        sourceComponent: FinanceCategoriesTab {
                            onFormRequested: form => pageRoot.pushForm(form)
                            onToast: (message, bad) => toasts.show(message, bad, "", null)
                        }
                    }
                }
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop(); // qmllint disable
                        shownForm.destroy();
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
