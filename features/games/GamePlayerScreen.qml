import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// One game: checking the module, installing it, why it cannot run, and once ready the game
// itself over the whole page.
Rectangle {
    id: root

    required property string gameId
    property string room
    property string mode
    property string conversation

    function close() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/games");
    }

    objectName: "gamePlayerScreen"
    color: VeltoColors.paper
    Component.onCompleted: player.prepare()

    GamePlayerState {
        id: player

        objectName: "gamePlayerState"
        gameId: root.gameId
        room: root.room
        mode: root.mode
        conversation: root.conversation
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onCloseRequested: root.close()
        onUpdateAsked: (title, message) => {
            updateDialog.title = title;
            updateDialog.message = message;
            updateDialog.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        visible: !playing.active
        title: player.title
        canGoBack: true
        onBack: root.close()
    }
    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !playing.active

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeColumnWidth)
            spacing: Theme.spaceL

            // Checking.
            Column {
                width: parent.width
                visible: player.phase === "checking"
                spacing: Theme.spaceM

                ArcSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.visible
                }
                Label {
                    width: parent.width
                    text: "Memeriksa permainan…"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                    // Read out when it appears: the check is under way.
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            // The install offer.
            Column {
                width: parent.width
                visible: player.phase === "needsInstall"
                spacing: Theme.spaceM

                GameIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 84
                    radius: 24
                }
                Label {
                    width: parent.width
                    text: player.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.titleLarge
                    Accessible.role: Accessible.Heading
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 360)
                    text: player.description
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                AccentButton {
                    objectName: "gamePlayerInstall"
                    width: parent.width
                    text: player.installLabel
                    glyph: "download"
                    onClicked: player.install()
                }
            }
            // Installing.
            Column {
                width: parent.width
                visible: player.phase === "installing"
                spacing: Theme.spaceM

                Label {
                    width: parent.width
                    text: "Memasang " + player.title + "…"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.titleMedium
                }
                GameProgress {
                    width: parent.width
                    barHeight: 8
                    value: player.progress
                    caption: player.progressText
                    percent: player.percentText
                }
            }
            EmptyState {
                objectName: "gamePlayerBlocked"
                width: parent.width
                visible: player.phase === "blocked"
                glyph: "block"
                tone: VeltoColors.bad
                title: player.blockTitle
                message: player.blockMessage
                hasAction: true
                actionLabel: player.canUninstall ? "Hapus dari perangkat" : "Coba lagi"
                actionGlyph: player.canUninstall ? "delete" : "refresh"
                onAction: player.canUninstall ? player.uninstall() : player.prepare()
            }
            EmptyState {
                width: parent.width
                visible: player.phase === "ready" && !player.hasLocalCopy
                glyph: "sports_esports"
                title: "Permainan belum siap"
                hasAction: true
                actionLabel: "Coba lagi"
                actionGlyph: "refresh"
                onAction: player.prepare()
            }
        }
    }
    Loader {
        id: playing

        anchors.fill: parent
        active: player.phase === "ready" && player.hasLocalCopy
        sourceComponent: GameHost {
            gameId: root.gameId
            room: root.room
            mode: root.mode
            conversation: root.conversation
            onExited: root.close()
        }
    }
    ConfirmDialog {
        id: updateDialog

        parent: Overlay.overlay
        cancelLabel: "Nanti"
        confirmLabel: "Perbarui"
        onAnswered: confirmed => player.answerUpdate(confirmed)
    }
}
