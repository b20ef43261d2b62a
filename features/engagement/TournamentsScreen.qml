import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The company's game tournaments: the running ones and the finished ones, each tab loaded on its
// own.
EngagePage {
    id: root

    required property var route
    property int tab: 0
    readonly property var current: root.tab === 0 ? active : finished
    // The tab that opened a tournament, reloaded when the user comes back.
    property var returnTo: null

    title: "Turnamen"
    onRefresh: root.current.reload()
    Component.onCompleted: {
        active.reload();
        finished.reload();
    }

    actions: [
        RoundIconButton {
            glyph: "sports_esports"
            tooltip: "Game & Hiburan"
            fill: Theme.transparent
            onClicked: root.go("/games")
        }
    ]

    // Seen again once the page above it has closed (the page frame calls it; the router's own
    // signal also comes as that page is pushed, while this one is still on screen).
    function shownAgain() {
        if (root.returnTo === null)
            return;
        root.returnTo.reload();
        root.returnTo = null;
    }

    TournamentListState {
        id: active

        objectName: "tournamentsActive"
        status: "active"
    }
    TournamentListState {
        id: finished

        objectName: "tournamentsFinished"
        status: "finished"
    }
    KitTabBar {
        id: tabs

        objectName: "tournamentTabs"
        width: parent.width
        currentIndex: root.tab
        onCurrentIndexChanged: root.tab = tabs.currentIndex

        KitTabButton {
            text: "Aktif"
        }
        KitTabButton {
            text: "Selesai"
        }
    }
    SkeletonList {
        width: parent.width
        visible: root.current.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: root.current.view === "error"
        error: root.current.error
        canRetry: true
        onRetry: root.current.retry()
    }
    EmptyState {
        width: parent.width
        visible: root.current.view === "data" && root.current.data.length === 0
        glyph: "emoji_events"
        tone: VeltoColors.kraftDark
        title: root.current.emptyTitle
        message: "Turnamen mingguan dibuka otomatis setiap Senin. Pantau terus!"
        hasAction: true
        actionLabel: "Main game"
        actionGlyph: "sports_esports"
        onAction: root.go("/games")
    }
    Repeater {
        model: root.current.view === "data" ? root.current.data : []

        TournamentCard {
            required property var modelData

            width: parent.width
            card: modelData
            onTapped: {
                root.returnTo = root.current;
                root.go("/engage/tournaments/" + encodeURIComponent(modelData.id));
            }
        }
    }
}
