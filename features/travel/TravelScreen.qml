import QtQuick

import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// The page is created by the loader below once the session is there; a bound component cannot
// be created by it, so its delegates reach the page's objects by id.

// Business trips in up to three tabs (own trips, the approval inbox, every trip), each with a
// search and status chips; a card opens its trip, the button requests a new one.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Perjalanan dinas"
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

            property int current: screen.firstTab

            color: VeltoColors.paper

            TravelScreenState {
                id: screen

                objectName: "travelScreenState"
                requestedTab: root.route.args && root.route.args.tab ? String(root.route.args.tab) : ""
            }
            BigAppBar {
                id: bar

                width: parent.width
                title: "Perjalanan dinas"
                canGoBack: true
                onBack: CenterUi.back()
            }
            SegmentedControl {
                id: tabs

                objectName: "travelTabs"
                visible: screen.tabs.length > 1
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                anchors.topMargin: Theme.spaceS
                options: screen.tabs.map((tab, i) => ({ // qmllint disable
                                "value": i,
                                "label": tab.label
                            }))
                value: pageRoot.current
                onSelected: value => pageRoot.current = value
            }
            StackLayout {
                anchors.top: tabs.visible ? tabs.bottom : bar.bottom
                anchors.topMargin: tabs.visible ? Theme.spaceS : 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                currentIndex: pageRoot.current

                Repeater {
                    model: screen.tabs

                    delegate: Item {
                        id: tabItem

                        required property var modelData

                        TripListState {
                            id: trips

                            objectName: "tripList_" + tabItem.modelData.key
                            scope: tabItem.modelData.key
                        }
                        CenterListView {
                            anchors.fill: parent
                            pager: trips.list
                            model: trips.list
                            rowGap: Theme.spaceSM
                            footerRoom: 96
                            emptyGlyph: trips.emptyNote.glyph // qmllint disable
                            emptyTitle: trips.emptyNote.title // qmllint disable
                            emptyMessage: trips.emptyNote.message // qmllint disable
                            onRefreshRequested: trips.refresh()
                            onRetryRequested: trips.refresh()

                            headerContent: Column {
                                spacing: Theme.spaceM

                                SearchBox {
                                    width: parent.width
                                    hint: "Cari tujuan, judul, atau kode"
                                    onChanged: query => trips.setSearch(query)
                                }
                                FilterChips {
                                    visible: tabItem.modelData.key !== "approvals" // qmllint disable
                                    width: parent.width
                                    options: screen.statusOptions(tabItem.modelData.key) // qmllint disable
                                    value: trips.status // qmllint disable
                                    onSelected: value => trips.setStatus(value)
                                }
                            }
                            delegate: TripCard {
                                required property int index
                                required property var row

                                width: ListView.view ? ListView.view.width - 2 * Theme.spaceL : 0
                                x: Theme.spaceL
                                card: trips.card(index) // qmllint disable
                                onTapped: VeltoOneAppState.router.push("/travel/" + encodeURIComponent(card.id))
                            }
                        }
                    }
                }
            }
            KitButton {
                objectName: "newTrip"
                visible: screen.canCreate
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceXl
                text: "Ajukan perjalanan"
                glyph: "add"
                fill: CenterUi.tone("accent")
                ink: Theme.textOnAccent
                onClicked: VeltoOneAppState.router.push("/travel/new")
            }
        }
    }
}
