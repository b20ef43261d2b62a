import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Requests
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// Where an employee files and follows leave and administrative requests, and where supervisors
// and HR find what waits for their decision: own requests with the balance, approvals, the
// leave calendar.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Cuti & pengajuan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            // Opens a page of the module over the tabs; reload runs when it closes with true
            // (always for a detail, which may have changed the request).
            function openPage(view: string, args: var, always: bool) {
                const opened = pages.push(CenterUi.viewFor(view), {
                        "route": {
                            "screen": view,
                            "args": args
                        },
                        "embedded": true,
                        "toastHost": toasts
                    });
                opened.closed.connect(changed => {
                        pages.pop();
                        if (changed || always)
                            requests.refreshAll();
                    });
            }

            color: VeltoColors.paper

            RequestsScreenState {
                id: requests

                objectName: "requestsState"
                onChooserReady: kinds => {
                    chooser.kinds = kinds;
                    chooser.open();
                }
                Component.onCompleted: requests.open(root.route.args?.tab ?? "mine", root.route.args?.new ?? false)
            }
            BigAppBar {
                id: bar

                objectName: "requestsBar"
                visible: pages.depth === 1
                height: visible ? implicitHeight : 0
                width: parent.width
                title: "Cuti & pengajuan"
                canGoBack: true
                onBack: CenterUi.back()

                RoundIconButton {
                    objectName: "hrDashboard"
                    visible: requests.hr
                    glyph: "dashboard"
                    tooltip: "Dashboard HR"
                    onClicked: VeltoOneAppState.router.push("/office/hr")
                }
            }
            StackView {
                id: pages

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                initialItem: tabsPage
            }
            Item {
                id: tabsPage

                KitTabBar {
                    id: tabs

                    // Below this width the three labels no longer fit side by side: the tabs
                    // keep their own widths and the bar scrolls from the start instead.
                    readonly property bool scrolls: width < 430

                    objectName: "requestTabs"
                    width: parent.width
                    currentIndex: requests.tab
                    onCurrentIndexChanged: {
                        if (currentIndex !== requests.tab)
                            requests.showTab(currentIndex);
                    }
                    background: Rectangle {
                        color: VeltoColors.paper

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.line
                        }
                    }

                    Repeater {
                        model: ["Pengajuan saya", "Persetujuan", "Kalender"]

                        delegate: KitTabButton {
                            id: tabButton

                            required property string modelData
                            required property int index

                            objectName: "requestTab" + tabButton.index
                            width: tabs.scrolls ? implicitWidth : tabs.width / 3
                            text: tabButton.modelData
                            Accessible.name: tabButton.index === 1 && requests.inbox > 0 ? tabButton.modelData + ", " + requests.inbox + " menunggu" : tabButton.modelData
                            contentItem: Row {
                                spacing: Theme.spaceXs

                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tabButton.modelData
                                    textFormat: Text.PlainText
                                    font: Theme.titleMediumBold
                                    color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                                }
                                CountBadge {
                                    objectName: "inboxBadge"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: tabButton.index === 1 && requests.inbox > 0
                                    count: requests.inbox
                                }
                            }
                        }
                    }
                }
                RequestList {
                    id: mineList

                    objectName: "mineList"
                    visible: requests.tab === 0
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    list: requests.mine
                    showEmployee: false
                    emptyGlyph: "event_note"
                    emptyTitle: "Belum ada pengajuan"
                    emptyMessage: "Ajukan cuti, izin, sakit, lembur, WFH, dinas luar, surat, atau perubahan data lewat tombol Ajukan."
                    onOpened: id => screen.openPage("RequestDetailScreen", {
                                "id": id
                            }, true)

                    headerContent: Column {
                        width: mineList.width - 2 * Theme.spaceL
                        spacing: Theme.spaceM

                        BalanceCard {
                            objectName: "balanceCard"
                            width: parent.width
                            card: requests.balance
                        }
                        FilterChips {
                            objectName: "statusChips"
                            width: parent.width
                            options: [{
                                    "value": "pending",
                                    "label": "Diproses"
                                }, {
                                    "value": "approved",
                                    "label": "Disetujui"
                                }, {
                                    "value": "rejected",
                                    "label": "Ditolak"
                                }, {
                                    "value": "cancelled",
                                    "label": "Dibatalkan"
                                }]
                            value: requests.status
                            onSelected: value => requests.chooseStatus(value)
                        }
                    }
                }
                RequestList {
                    id: approvalsList

                    objectName: "approvalsList"
                    visible: requests.tab === 1
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    list: requests.approvals
                    showEmployee: true
                    emptyGlyph: "task_alt"
                    emptyTitle: "Semua beres"
                    emptyMessage: "Tidak ada pengajuan yang menunggu persetujuan Anda."
                    onOpened: id => screen.openPage("RequestDetailScreen", {
                                "id": id
                            }, true)

                    headerContent: Label {
                        objectName: "approvalsNote"
                        width: approvalsList.width - 2 * Theme.spaceL
                        text: requests.approvalsNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
                // The leave calendar is a view of its own module, found by name.
                Loader {
                    id: calendar

                    objectName: "calendarTab"
                    readonly property url view: CenterUi.viewFor("LeaveCalendarView")

                    active: requests.tab === 2
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    onLoaded: {
                        // The user's rights arrive with the meta, which may come after the tab.
                        calendar.item.showScope = Qt.binding(() => requests.hr);
                        calendar.item.openOthers = Qt.binding(() => requests.openColleagues);
                        if (calendar.item.openRequest) // qmllint disable
                            calendar.item.openRequest.connect(id => screen.openPage("RequestDetailScreen", {
                                    "id": id
                                }, true));
                    }
                    Component.onCompleted: calendar.setSource(calendar.view, {
                            "showScope": requests.hr,
                            "openOthers": requests.openColleagues
                        })
                }
                AccentButton {
                    objectName: "newRequest"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Ajukan"
                    glyph: Theme.iconAdd
                    fullWidth: false
                    onClicked: requests.offerKinds()
                }
            }
            KindChooserSheet {
                id: chooser

                parent: Overlay.overlay
                onFinished: kind => {
                    if (kind !== undefined)
                        screen.openPage("RequestFormScreen", {
                                "kind": kind
                            }, false);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
