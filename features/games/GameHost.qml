import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// A running game: its web view over the whole page, the control bar at the top, the loading
// cover until the first page has loaded, and the exit question.
Item {
    id: root

    required property string gameId
    property string room
    property string mode
    property string conversation

    // The web view has been made.
    property bool webStarted: false

    // The game may be left: the player closes.
    signal exited

    // The exit was answered yes (or needed no answer): a way out the router held goes on, else
    // the player closes without the guard asking again.
    function leaveNow() {
        if (guard.pending) {
            guard.proceed();
        } else {
            guard.release();
            root.exited();
        }
    }

    // The web engine loads only now, when a game is played, never at the program's start; its
    // view needs the window's GL context, which exists once the window has drawn a frame.
    function startWeb() {
        if (root.webStarted || !host.prepareWebView())
            return;
        root.webStarted = true;
        web.setSource("GameWebView.qml", {
            "host": host
        });
    }

    objectName: "gameHost"
    Component.onDestruction: host.dispose()
    Component.onCompleted: root.startWeb()

    GameHostState {
        id: host

        objectName: "gameHostState"
        gameId: root.gameId
        room: root.room
        mode: root.mode
        conversation: root.conversation
        viewWidth: Math.round(root.width)
        viewHeight: Math.round(root.height)
        onToast: (text, bad, actionLabel, actionRoute) => VeltoOneAppState.showToast(text, bad, actionLabel, actionRoute)
        onLeave: root.leaveNow()
        onExitAsked: exitDialog.open()
        onInviteAsked: (code, gameId, gameName, isPrivate) => inviteSheet.show(code, gameId, gameName, isPrivate)
        onVoicePanelAsked: voicePanel.open()
    }
    Connections {
        target: host.voice

        function onRefused(text) {
            VeltoOneAppState.showToast(text, true, "", "");
        }
    }
    Connections {
        target: root.Window.window
        enabled: !root.webStarted
        ignoreUnknownSignals: true

        function onFrameSwapped() {
            root.startWeb();
        }
    }
    Loader {
        id: web

        anchors.fill: parent
        onStatusChanged: {
            if (web.status === Loader.Error)
                host.viewFailed();
        }
    }
    GameDesktopControls {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        title: host.title
        fullscreen: host.fullscreen
        onToggleFullscreen: host.toggleFullscreen()
        onExitAsked: host.requestExit()
    }
    // Room voice floats over the game, under the loading cover.
    GameVoiceBar {
        voice: host.voice
        selfName: host.selfName
        onPanelAsked: voicePanel.open()
        onBusyAsked: busySheet.open()
    }
    Shortcut {
        sequence: "F11"
        onActivated: host.toggleFullscreen()
    }
    // Every way out the router offers (the back key, Alt+Left, the mouse's back button, the
    // sidebar) goes through the same exit as the control bar: it asks while the player is in a
    // room.
    LeaveGuard {
        id: guard

        active: true
        onAsked: host.requestExit()
    }
    // The web view keeps Escape from reaching the window while it has the keyboard; as a
    // shortcut it still asks to leave. An open sheet or dialog takes Escape first.
    Shortcut {
        sequence: "Escape"
        onActivated: host.requestExit()
    }
    Rectangle {
        objectName: "gameLoadingCover"
        anchors.fill: parent
        visible: host.loading && host.unavailable === ""
        color: VeltoColors.paper

        Column {
            anchors.centerIn: parent
            spacing: Theme.spaceM

            ArcSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                running: host.loading
            }
            Label {
                text: "Memuat " + host.title + "…"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodyMedium
                // Read out when it appears: the game is loading.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
    // Where the web engine cannot run, the page says why and offers the way back; the rest of
    // the program goes on.
    Rectangle {
        objectName: "gameUnavailable"
        anchors.fill: parent
        visible: host.unavailable !== ""
        color: VeltoColors.paper

        EmptyState {
            objectName: "gameUnavailableState"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            glyph: "sports_esports"
            tone: VeltoColors.bad
            title: "Game tidak dapat dibuka"
            message: host.unavailable
            hasAction: true
            actionLabel: "Kembali"
            actionGlyph: "arrow_back"
            onAction: root.leaveNow()
        }
    }
    // Whatever was sent counts, however the sheet was closed: the game must not believe
    // nobody was invited when chats already hold the invitation.
    GameInviteSheet {
        id: inviteSheet

        // Only the sheet's own button answers that something was sent; a sheet dragged away or
        // closed with Escape answers no, whatever it sent.
        onFinished: result => host.inviteClosed(result === true)
    }
    GameVoicePanel {
        id: voicePanel

        parent: Overlay.overlay
        voice: host.voice
        selfName: host.selfName
    }
    GameVoiceBusySheet {
        id: busySheet

        parent: Overlay.overlay
        voice: host.voice
    }
    ConfirmDialog {
        id: exitDialog

        parent: Overlay.overlay
        title: "Keluar dari permainan?"
        message: "Kamu bisa bergabung lagi dengan kode room selama permainan masih berjalan. Obrolan suara ikut berakhir."
        cancelLabel: "Lanjut main"
        confirmLabel: "Keluar"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.leaveNow();
            else
                guard.cancel();
        }
    }
}
