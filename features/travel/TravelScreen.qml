import QtQuick
import QtQuick.Controls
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
            // A new request was opened from here: back from it, every tab may hold the new trip.
            property bool requesting: false

            function request() {
                pageRoot.requesting = true;
                VeltoOneAppState.router.push("/travel/new");
            }

            objectName: "travelPage"
            color: VeltoColors.paper
            onVisibleChanged: {
                if (!pageRoot.visible)
                    return;
                // Back from a trip or a new request the lists start over, so a decision or the
                // new trip shows at once: every tab after a request, else the tab the trip was
                // opened from.
                const everyTab = pageRoot.requesting;
                pageRoot.requesting = false;
                for (let i = 0; i < tabLists.count; ++i) {
                    if (everyTab || i === pageRoot.current)
                        tabLists.itemAt(i).refresh(); // qmllint disable
                }
            }

            TravelScreenState {
                id: screen

                objectName: "travelScreenState"
                requestedTab: root.route.args && root.route.args.tab ? String(root.route.args.tab) : "" // qmllint disable
            }
            BigAppBar {
                id: bar

                width: parent.width
                title: "Perjalanan dinas"
                canGoBack: true
                onBack: CenterUi.back()
            }
            KitTabBar {
                id: tabs

                objectName: "travelTabs"
                visible: screen.tabs.length > 1
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                currentIndex: pageRoot.current
                onCurrentIndexChanged: {
                    if (tabs.currentIndex >= 0)
                        pageRoot.current = tabs.currentIndex;
                }
                background: Rectangle {
                    color: Theme.transparent

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Theme.sizeHairline
                        color: VeltoColors.lineSoft
                    }
                }
                // A list of its own: the style's list draws a highlight across the whole tab,
                // under the indicator that marks only the label.
                contentItem: ListView {
                    model: tabs.contentModel
                    currentIndex: tabs.currentIndex
                    orientation: ListView.Horizontal
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.AutoFlickIfNeeded
                    highlightMoveDuration: 0
                }

                Repeater {
                    model: screen.tabs

                    delegate: TabButton {
                        id: tabButton

                        required property var modelData
                        required property int index

                        objectName: "travelTab" + tabButton.index
                        width: implicitWidth
                        height: 44
                        leftPadding: Theme.spaceL
                        rightPadding: Theme.spaceL
                        text: tabButton.modelData.label // qmllint disable
                        Accessible.name: tabButton.text
                        contentItem: Label {
                            text: tabButton.text
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Theme.sans(14, tabButton.checked ? Font.Bold : Font.DemiBold, 0)
                            color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                        }
                        // The indicator is as wide as the label.
                        background: Item {
                            Rectangle {
                                visible: tabButton.checked
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: tabButton.contentItem.implicitWidth
                                height: 3
                                radius: 1.5
                                color: Theme.accent
                            }
                        }
                    }
                }
            }
            StackLayout {
                anchors.top: tabs.visible ? tabs.bottom : bar.bottom
                anchors.topMargin: tabs.visible ? Theme.spaceS : 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                currentIndex: pageRoot.current

                Repeater {
                    id: tabLists

                    model: screen.tabs

                    delegate: Item {
                        id: tabItem

                        required property var modelData
                        required property int index
                        // The note with its request button stands in the header: the list's own
                        // note carries no button.
                        readonly property bool noteWithButton: trips.list.placeholder === "empty" && trips.emptyNote.button // qmllint disable
                        // A tab's list loads when the tab is first shown, then keeps its rows.
                        property bool built: false
                        readonly property bool shown: tabItem.index === pageRoot.current // qmllint disable

                        function refresh() {
                            trips.refresh();
                        }

                        onShownChanged: {
                            if (tabItem.shown)
                                tabItem.built = true;
                        }
                        Component.onCompleted: tabItem.built = tabItem.shown

                        TripListState {
                            id: trips

                            objectName: "tripList_" + tabItem.modelData.key
                            scope: tabItem.built ? tabItem.modelData.key : "" // qmllint disable
                        }
                        CenterListView {
                            anchors.fill: parent
                            pager: trips.list
                            placeholder: tabItem.noteWithButton ? "" : trips.list.placeholder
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
                                EmptyNote {
                                    objectName: "tripListEmpty_" + tabItem.modelData.key // qmllint disable
                                    visible: tabItem.noteWithButton // qmllint disable
                                    width: parent.width
                                    glyph: trips.emptyNote.glyph // qmllint disable
                                    title: trips.emptyNote.title // qmllint disable
                                    message: trips.emptyNote.message // qmllint disable
                                    actionControl: Component {
                                        KitButton {
                                            objectName: "tripListRequest"
                                            text: "Ajukan perjalanan"
                                            glyph: "add"
                                            fill: VeltoColors.tint(CenterUi.tone("accent"))
                                            ink: CenterUi.tone("accent")
                                            onClicked: pageRoot.request() // qmllint disable
                                        }
                                    }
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
                ink: Theme.white
                onClicked: pageRoot.request()
            }
        }
    }
}
