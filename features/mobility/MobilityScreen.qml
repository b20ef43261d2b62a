import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// "Mobilisasi": the month at a glance, the open trip and the trip history, vehicles, the user's
// claims and, for approvers and HR, the claims to review; fuel prices, privacy and the CSV export.
Rectangle {
    id: root

    // The tab to open first ("trips", "vehicles", "claims", "review"; empty for the first).
    property string tab
    // A page opened from here was closed: the hub loads again when it shows.
    property bool reloadOnReturn: false
    readonly property MobilityScreenState hub: hubState
    readonly property PrivacySheet privacySheet: privacy

    // Opens a page above the hub; reload tells whether the hub reloads when it comes back.
    function openPage(location: string, reload: bool) {
        root.reloadOnReturn = reload;
        VeltoOneAppState.router.push(location);
    }

    objectName: "mobilityScreen"
    color: VeltoColors.paper
    Component.onCompleted: hubState.load()
    onVisibleChanged: {
        if (root.visible && root.reloadOnReturn) {
            root.reloadOnReturn = false;
            hubState.load();
        } else if (!root.visible && VeltoOneAppState.router.topLocation.startsWith("/mobility/trips/")) {
            // A trip opened over the hub by the start screen (which closed itself) is a page
            // of the hub's too: its end changes what the hub shows.
            root.reloadOnReturn = true;
        }
    }

    MobilityScreenState {
        id: hubState

        objectName: "mobilityScreenState"
        tab: root.tab
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    PrivacySheet {
        id: privacy
    }
    ActionSheet {
        id: exportSheet

        objectName: "exportSheet"
        title: "Ekspor CSV perjalanan"
        rows: hubState.exportRows
        onFinished: value => {
            if (value !== undefined)
                hubState.exportCsv(value);
        }
    }
    KitMenu {
        id: more

        objectName: "mobilityMenu"
        entries: [{
                "glyph": "download",
                "label": "Ekspor CSV",
                "action": "export"
            }, {
                "glyph": "privacy_tip",
                "label": "Privasi lokasi (UU PDP)",
                "action": "privacy"
            }, {
                "glyph": "visibility",
                "label": "Siapa melihat rute saya",
                "action": "log"
            }]
        onFinished: value => {
            if (value === "export")
                exportSheet.open();
            else if (value === "privacy")
                privacy.ask(true);
            else if (value === "log")
                root.openPage("/mobility/access-log", false);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Mobilisasi"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            glyph: "local_gas_station"
            tooltip: "Harga BBM"
            onClicked: root.openPage("/mobility/prices", true)
        }
        IconToolButton {
            id: moreButton

            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: more.popupUnder(moreButton)
        }
    }
    KitTabBar {
        id: tabs

        objectName: "mobilityTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        // The state picks the tab; a tap picks it through the state. The bar's own index moves
        // while its buttons are made again (a tab's count arrives), and written back it would
        // pick the first tab and start the buttons over.
        currentIndex: hubState.currentTab
        background: Rectangle {
            color: VeltoColors.paper

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.line
            }
        }
        // A list of its own: the style's list draws a highlight across the whole tab, under the
        // indicator that marks only the label. With four tabs on a narrow window it scrolls.
        contentItem: ListView {
            model: tabs.contentModel
            currentIndex: tabs.currentIndex
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            highlightMoveDuration: 0
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: Theme.spaceXxl
            preferredHighlightEnd: width - Theme.spaceXxl
        }

        Repeater {
            model: hubState.tabs

            // Made again, the buttons show the state's tab once more.
            onItemAdded: (index, item) => {
                if (index === hubState.currentTab)
                    tabs.setCurrentIndex(index);
            }

            delegate: TabButton {
                id: tabButton

                required property string modelData
                required property int index

                width: implicitWidth
                height: 44
                text: tabButton.modelData
                Accessible.name: tabButton.modelData
                onClicked: hubState.currentTab = tabButton.index
                contentItem: Label {
                    text: tabButton.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.titleMediumBold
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
    Loader {
        id: page

        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: [tripsTab, vehiclesTab, claimsTab, reviewTab][hubState.currentTab] ?? tripsTab
    }
    Component {
        id: tripsTab

        MobilityTripsTab {
            hub: root.hub
            privacy: root.privacySheet
            onOpen: (location, reload) => root.openPage(location, reload)
            onExportAsked: exportSheet.open()
        }
    }
    Component {
        id: vehiclesTab

        MobilityVehiclesTab {
            hub: root.hub
            onOpen: (location, reload) => root.openPage(location, reload)
        }
    }
    Component {
        id: claimsTab

        MobilityClaimsTab {
            hub: root.hub
            review: false
            onOpen: (location, reload) => root.openPage(location, reload)
        }
    }
    Component {
        id: reviewTab

        MobilityClaimsTab {
            hub: root.hub
            review: true
            onOpen: (location, reload) => root.openPage(location, reload)
        }
    }
    KitButton {
        objectName: "startTripButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        visible: hubState.showStart
        fill: Theme.accent
        ink: Theme.textOnAccent
        glyph: "play_arrow"
        text: "Mulai perjalanan"
        onClicked: root.openPage("/mobility/start", true)
    }
}
