import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Company events: the events to come, a month calendar, past events and the user's own.
EngagePage {
    id: root

    required property var route
    property int tab: 0
    // Where each tab was scrolled to, so that switching tabs keeps the place.
    property var scrolled: [0, 0, 0, 0]
    // What a route pushed from here asks for when it closes: "all" reloads every tab, "tab" the
    // one that pushed it.
    property string onReturn: ""
    readonly property var lists: [upcoming, null, past, mine]
    readonly property var current: root.lists[root.tab]

    function refreshAll() {
        upcoming.reload();
        past.reload();
        mine.reload();
        calendar.load();
    }
    function refreshTab() {
        if (root.current)
            root.current.reload();
        else
            calendar.load();
    }
    function create() {
        root.onReturn = "all";
        root.go("/engage/events/new");
    }
    function openEvent(id: string) {
        root.onReturn = "tab";
        root.go("/engage/events/" + encodeURIComponent(id));
    }

    title: "Acara"
    onRefresh: root.refreshTab()
    Component.onCompleted: root.refreshAll()
    onTabChanged: root.flick.contentY = root.scrolled[root.tab]

    actions: [
        RoundIconButton {
            objectName: "eventsScan"
            glyph: "qr_code_scanner"
            tooltip: "Pindai QR check-in"
            fill: Theme.transparent
            onClicked: {
                root.onReturn = "";
                root.go("/engage/checkin");
            }
        }
    ]

    // Seen again once the page above it has closed (the page frame calls it; the router's own
    // signal also comes as that page is pushed, while this one is still on screen).
    function shownAgain() {
        if (root.onReturn.length === 0)
            return;
        if (root.onReturn === "all")
            root.refreshAll();
        else
            root.refreshTab();
        root.onReturn = "";
    }

    EventListState {
        id: upcoming

        objectName: "eventsUpcoming"
        range: "upcoming"
    }
    EventListState {
        id: past

        range: "past"
    }
    EventListState {
        id: mine

        range: "mine"
    }
    EventCalendarState {
        id: calendar

        objectName: "eventsCalendar"
    }
    // The tabs keep their own widths from the start of the row and scroll sideways when the
    // window is narrower than the four of them.
    KitTabBar {
        id: tabs

        objectName: "eventsTabs"
        width: parent.width
        currentIndex: root.tab
        background: Rectangle {
            color: Theme.transparent

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.lineSoft
            }
        }
        // A list of its own: the style's list draws a highlight of its own across the whole tab,
        // under the indicator that marks only the label.
        contentItem: ListView {
            model: tabs.contentModel
            currentIndex: tabs.currentIndex
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            snapMode: ListView.SnapToItem
            highlightMoveDuration: 0
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: Theme.spaceXxl
            preferredHighlightEnd: width - Theme.spaceXxl
        }
        onCurrentIndexChanged: {
            if (tabs.currentIndex === root.tab || tabs.currentIndex < 0)
                return;
            const kept = root.scrolled.slice();
            kept[root.tab] = root.flick.contentY;
            root.scrolled = kept;
            root.tab = tabs.currentIndex;
        }

        Repeater {
            model: ["Mendatang", "Kalender", "Riwayat", "Acaraku"]

            delegate: TabButton {
                id: tabButton

                required property string modelData
                required property int index

                objectName: "eventsTab" + tabButton.index
                width: implicitWidth
                height: 44
                leftPadding: Theme.spaceL
                rightPadding: Theme.spaceL
                text: tabButton.modelData
                contentItem: Label {
                    text: tabButton.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.sans(14, tabButton.checked ? Font.Bold : Font.DemiBold, 0)
                    color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                }
                // The indicator is as wide as the label.
                background: Item {
                    Rectangle {
                        objectName: "eventsTabIndicator"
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
    EventCalendar {
        width: parent.width
        visible: root.tab === 1
        calendar: calendar
        onOpenEvent: id => root.openEvent(id)
    }
    SkeletonList {
        width: parent.width
        visible: root.current !== null && root.current.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: root.current !== null && root.current.view === "error"
        error: root.current?.error ?? ""
        canRetry: true
        onRetry: root.current.retry()
    }
    EmptyState {
        width: parent.width
        visible: root.current !== null && root.current.view === "data" && root.current.data.length === 0
        glyph: "celebration"
        tone: EventTones.purple(VeltoColors.isDark)
        title: root.current?.emptyTitle ?? ""
        message: "Ajak tim kumpul: team building, nobar, olahraga bareng, atau syukuran."
        hasAction: root.current?.emptyAction ?? false
        actionLabel: "Buat acara"
        onAction: root.create()
    }
    Repeater {
        model: root.current !== null && root.current.view === "data" ? root.current.data : []

        EventCard {
            required property var modelData

            width: parent.width
            card: modelData
            onTapped: root.openEvent(modelData.id)
        }
    }
    // Room at the end so that the floating button covers no card.
    Item {
        width: 1
        height: Theme.sizeFilledButton + Theme.spaceXl
    }
    AccentButton {
        objectName: "eventCreate"
        ink: Theme.white
        parent: root
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        text: "Buat acara"
        glyph: Theme.iconAdd
        onClicked: root.create()
    }
}
