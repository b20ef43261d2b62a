import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One game tournament: the header with joining, the next match or the points game to play, the
// rules, the bracket or the standings and the participants.
EngagePage {
    id: root

    required property var route
    readonly property var page: detail.data ?? null
    // A game opened from here is on screen; coming back reloads.
    property bool playing: false

    title: root.page?.title ?? "Turnamen"
    onRefresh: detail.reload()
    Component.onCompleted: detail.reload()

    // Seen again once the page above it has closed (the page frame calls it; the router's own
    // signal also comes as the player is pushed, while this page is still on screen).
    function shownAgain() {
        if (!root.playing)
            return;
        root.playing = false;
        detail.playerClosed();
    }

    TournamentDetailState {
        id: detail

        objectName: "tournamentState"
        tournamentId: root.route.args.id ?? ""
        onToast: (message, bad) => root.toast(message, bad)
        onOpenPlayer: location => {
            root.playing = true;
            root.go(location);
        }
    }
    SkeletonList {
        width: parent.width
        visible: detail.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: detail.view === "error"
        error: detail.error
        canRetry: true
        onRetry: detail.retry()
    }
    Loader {
        width: parent.width
        active: root.page !== null
        visible: active

        sourceComponent: TournamentHeader {
            page: root.page
            busy: detail.busy
            onJoin: detail.join()
        }
    }
    Loader {
        width: parent.width
        active: root.page?.nextMatch !== undefined
        visible: active

        sourceComponent: Rectangle {
            implicitHeight: next.implicitHeight + 2 * Theme.spaceL
            radius: Theme.radiusCard
            color: GameTones.warmTint(VeltoColors.isDark)

            ColumnLayout {
                id: next

                x: Theme.spaceL
                y: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Label {
                    text: "Pertandinganmu berikutnya"
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
                MatchTile {
                    Layout.fillWidth: true
                    match: root.page.nextMatch
                }
                AccentButton {
                    objectName: "tournamentPlayMatch"
                    Layout.fillWidth: true
                    visible: root.page?.nextPlayable ?? false
                    enabled: !detail.busy
                    text: detail.busy ? "Menyiapkan room…" : "Main pertandingan"
                    glyph: "play_arrow"
                    onClicked: detail.play(root.page.nextMatch.id)
                }
                Label {
                    objectName: "tournamentNextNote"
                    Layout.fillWidth: true
                    visible: !(root.page?.nextPlayable ?? false)
                    text: root.page?.nextNote ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.muted
                }
            }
        }
    }
    Column {
        width: parent.width
        visible: root.page?.pointsPlay ?? false
        spacing: Theme.spaceS

        AccentButton {
            objectName: "tournamentPlay"
            width: parent.width
            enabled: !detail.busy
            text: detail.busy ? "Menyiapkan room…" : "Main pertandingan"
            glyph: "play_arrow"
            onClicked: detail.play("")
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Setiap kemenangan menambah poin di klasemen."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
    SectionHeader {
        width: parent.width
        visible: (root.page?.rules ?? "").length > 0
        title: "Aturan"
    }
    SoftCard {
        width: parent.width
        visible: (root.page?.rules ?? "").length > 0
        innerPadding: Theme.spaceL

        Label {
            width: parent.width
            text: root.page?.rules ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
    }
    SectionHeader {
        width: parent.width
        visible: root.page?.bracket !== undefined
        title: "Bagan"
    }
    Loader {
        width: parent.width
        active: root.page?.bracket !== undefined
        visible: active

        sourceComponent: TournamentBracket {
            bracket: root.page.bracket
        }
    }
    SectionHeader {
        width: parent.width
        visible: (root.page?.standings ?? []).length > 0
        title: "Klasemen"
    }
    Loader {
        width: parent.width
        active: (root.page?.standings ?? []).length > 0
        visible: active

        sourceComponent: TournamentStandings {
            rows: root.page.standings
        }
    }
    SectionHeader {
        width: parent.width
        visible: (root.page?.participants ?? []).length > 0
        title: "Peserta (" + (root.page?.participants ?? []).length + ")"
    }
    Flow {
        width: parent.width
        spacing: Theme.spaceS

        Repeater {
            model: root.page?.participants ?? []

            Column {
                id: cell

                required property var modelData

                width: 64
                spacing: Theme.spaceXs

                PersonAvatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    person: cell.modelData
                    size: 44
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.modelData.firstName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
    }
}
