import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Games

// qmllint disable

// "Game & Hiburan": joining a room by code, the installed games, the catalogue to install from,
// the rooms to resume or join, the weekly tournaments and, without a connection, the offline note.
Rectangle {
    id: root

    // A game removal waiting for the person's answer.
    property var removing: null
    // A page opened from here (a game) is still above this one.
    property bool away: false

    // The game a group play was started for, while its chat is being chosen.
    property string groupGame

    // Group play: the game (asked for when none is given), then the chat; the player makes the
    // room and invites the chat.
    function groupPlay(gameId: string) {
        if (gameId.length > 0) {
            root.groupGame = gameId;
            picker.pick();
            return;
        }
        if (games.groupGames.length === 0) {
            VeltoOneAppState.showToast("Belum ada permainan multiplayer.", true);
            return;
        }
        whichGame.games = games.groupGames;
        whichGame.open();
    }

    // The join dialog: a typed room code opens the room's join screen.
    function askCode() {
        codeDialog.ask();
    }

    objectName: "gamesScreen"
    color: VeltoColors.paper
    Component.onCompleted: games.load()

    GamesScreenState {
        id: games

        objectName: "gamesState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onOpenRequested: location => {
            root.away = true;
            VeltoOneAppState.router.push(location);
        }
        onMissionInstallAsked: (gameId, title, text) => {
            missionDialog.gameId = gameId;
            missionDialog.title = title;
            missionDialog.message = text;
            missionDialog.open();
        }
    }
    Connections {
        target: VeltoOneAppState.router
        ignoreUnknownSignals: true

        // Coming back from a game shows what the game changed.
        function onStackChanged() {
            if (!root.away || VeltoOneAppState.router.topLocation !== "/games")
                return;
            root.away = false;
            games.load();
            challenge.reload();
        }
    }
    GameGroupPlaySheet {
        id: whichGame

        parent: Overlay.overlay
        onChosen: id => root.groupPlay(id)
    }
    ConversationPickerSheet {
        id: picker

        parent: Overlay.overlay
        onPicked: (id, name) => {
            root.away = true;
            VeltoOneAppState.router.push(games.groupPlayLocation(root.groupGame, id));
        }
    }
    GameLeagueSheet {
        id: leagueSheet

        parent: Overlay.overlay
    }
    ConfirmDialog {
        id: missionDialog

        property string gameId

        parent: Overlay.overlay
        cancelLabel: "Nanti"
        confirmLabel: "Pasang & main"
        onAnswered: confirmed => {
            if (confirmed)
                games.installAndPlay(missionDialog.gameId);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Game & Hiburan"
        canGoBack: true
        onBack: {
            if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/");
        }

        IconToolButton {
            glyph: "dialpad"
            tooltip: "Gabung dengan kode"
            onClicked: root.askCode()
        }
    }
    GameCodeDialog {
        id: codeDialog

        parent: Overlay.overlay
        onJoined: text => {
            const location = games.joinLocation(text);
            if (location.length > 0)
                VeltoOneAppState.router.push(location);
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        PullToRefresh {
            target: flick
            onTriggered: {
                games.load();
                challenge.reload();
            }
        }
        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            Column {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                HeroCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: Theme.spaceXs

                        Eyebrow {
                            text: "Rehat sejenak"
                            tone: Theme.textOnDarkMuted
                        }
                        Label {
                            width: parent.width
                            text: "Main bareng rekan kerja"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.textOnDark
                            font: Theme.heading
                        }
                        Label {
                            width: parent.width
                            text: "Lawan bot kapan saja, atau buat room online dan ajak teman lewat VeChat."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.textOnDarkMuted
                            font: Theme.bodyMedium
                        }
                        Flow {
                            width: parent.width
                            spacing: Theme.spaceS

                            KitButton {
                                text: "Gabung kode"
                                glyph: "dialpad"
                                // On the dark hero a plain outlined button would be a white
                                // box with white text in the light theme.
                                fill: Theme.fade(Theme.textOnDark, 0.14)
                                ink: Theme.textOnDark
                                onClicked: root.askCode()
                            }
                            KitButton {
                                text: "Main bareng grup"
                                glyph: "groups"
                                fill: Theme.fade(Theme.textOnDark, 0.14)
                                ink: Theme.textOnDark
                                onClicked: root.groupPlay("")
                            }
                        }
                    }
                }
                DailyChallengeCard {
                    id: challenge

                    width: parent.width
                    visible: !games.offline && implicitHeight > 0
                    onOpenGame: gameId => games.openMission(gameId)
                    onLeagueAsked: leagueSheet.open()
                }
                SoftCard {
                    objectName: "gamesTournaments"
                    width: parent.width
                    innerPadding: Theme.spaceL
                    tappable: true
                    accessibleLabel: "Turnamen Mingguan"
                    onTapped: VeltoOneAppState.router.push("/engage/tournaments")

                    Row {
                        width: parent.width
                        spacing: Theme.spaceM

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "emoji_events"
                            size: Theme.sizeIconLarge
                            tone: VeltoColors.kraft
                        }
                        Column {
                            width: parent.width - Theme.sizeIconLarge - Theme.spaceM

                            Label {
                                width: parent.width
                                text: "Turnamen Mingguan"
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                font: Theme.titleMedium
                            }
                            Label {
                                width: parent.width
                                text: "Daftar, tanding, dan rebut lencana Juara Turnamen"
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.muted
                                font: Theme.bodyMedium
                            }
                        }
                    }
                }
                GameOfflineNote {
                    width: parent.width
                    visible: games.offline
                }
                ErrorNote {
                    objectName: "gamesError"
                    width: parent.width
                    visible: games.errorText.length > 0
                    error: games.errorText
                    canRetry: true
                    onRetry: {
                        games.load();
                        challenge.reload();
                    }
                }
                SectionHeader {
                    width: parent.width
                    visible: games.rooms.length > 0
                    title: games.roomsTitle
                }
                Repeater {
                    model: games.rooms

                    GameRoomRow {
                        required property var modelData

                        width: parent.width
                        row: modelData
                    }
                }
                SectionHeader {
                    width: parent.width
                    visible: games.installed.length > 0
                    title: "Terpasang"
                }
                Repeater {
                    model: games.installed

                    GameInstalledCard {
                        required property var modelData

                        width: parent.width
                        row: modelData
                        onPlayAsked: games.play(modelData.id)
                        onUpdateAsked: games.install(modelData.id)
                        onRemoveAsked: {
                            root.removing = modelData;
                            removeDialog.open();
                        }
                        onGroupPlayAsked: root.groupPlay(modelData.id)
                    }
                }
                SectionHeader {
                    width: parent.width
                    title: games.catalogTitle
                }
                SkeletonList {
                    width: parent.width
                    visible: !games.loaded
                    rowCount: 3
                }
                Repeater {
                    model: games.catalog

                    GameCatalogCard {
                        required property var modelData

                        width: parent.width
                        row: modelData
                        onInstallAsked: games.install(modelData.id)
                        onUpdateAppAsked: VeltoOneAppState.router.push("/update")
                    }
                }
                EmptyState {
                    objectName: "gamesEmpty"
                    width: parent.width
                    visible: games.loaded && games.catalog.length === 0
                    compact: true
                    glyph: "sports_esports"
                    title: games.emptyTitle
                    message: games.emptyText
                }
            }
        }
    }
    ConfirmDialog {
        id: removeDialog

        parent: Overlay.overlay
        title: root.removing ? "Hapus " + root.removing.name + "?" : ""
        message: "Berkas permainan dihapus dari perangkat. Kamu bisa memasangnya lagi kapan saja."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed && root.removing)
                games.uninstall(root.removing.id);
            root.removing = null;
        }
    }
}
