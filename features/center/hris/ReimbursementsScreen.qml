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

// Reimbursement claims in up to three tabs (own claims, the approval inbox, every claim), with
// export and "Ajukan"; a claim opens its page, the form opens over the list.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Reimbursement"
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

            function refreshAll() {
                for (let i = 0; i < lists.count; ++i) {
                    const item = lists.itemAt(i);
                    if (item)
                        item.refresh();
                }
            }

            color: VeltoColors.paper

            ReimbursementsState {
                id: claims

                objectName: "reimbursementsState"
                requestedTab: root.route.args && root.route.args.tab !== undefined ? Number(root.route.args.tab) || 0 : 0
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                // The shown tab is the bar's; set once its buttons are there, since a bar still
                // without buttons takes no index beyond 0 and reports 0 back.
                readonly property int current: claims.tabs.length > 1 ? tabs.currentIndex : 0

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: "Reimbursement"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        visible: claims.canExport
                        path: "/hris/reimbursements/export"
                        formats: ["pdf", "xlsx"]
                        baseName: "reimbursement"
                    }
                }
                KitTabBar {
                    id: tabs

                    objectName: "reimbursementTabs"
                    visible: claims.tabs.length > 1
                    anchors.top: bar.bottom
                    width: parent.width
                    Component.onCompleted: tabs.currentIndex = claims.firstTab

                    Repeater {
                        model: claims.tabs.length

                        delegate: KitTabButton {
                            id: tabButton

                            required property int index

                            width: tabs.width / claims.tabs.length
                            text: claims.tabs[tabButton.index].label
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    anchors.top: tabs.visible ? tabs.bottom : bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: main.current

                    Repeater {
                        id: lists

                        model: claims.tabs

                        delegate: ReimbList {
                            required property var modelData

                            objectName: "claims_" + modelData.mode
                            mode: modelData.mode
                            onOpenClaim: (id, row) => pages.push(detailPage, {
                                        "claimId": id,
                                        "initialRow": row
                                    })
                            onClaimsChanged: pageRoot.refreshAll() // qmllint disable unqualified
                            onToast: (message, bad) => toasts.show(message, bad, "", null)
                        }
                    }
                }
                KitButton {
                    objectName: "submitClaim"
                    visible: claims.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Ajukan"
                    glyph: "add_a_photo"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: pages.push(formPage, {})
                }
            }
            Component {
                id: detailPage

                ReimbursementDetailView {
                    onClosed: result => {
                        pages.pop();
                        if (result)
                            pageRoot.refreshAll();
                    }
                }
            }
            Component {
                id: formPage

                ReimbursementFormView {
                    onClosed: result => {
                        pages.pop();
                        if (result)
                            pageRoot.refreshAll();
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
