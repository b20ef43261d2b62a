pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The AI workspace: the conversation with Velto AI, its usage meter and pending approvals, and
// the composer.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    AiScreenState {
        id: aiState

        objectName: "aiScreenState"
        dark: VeltoColors.isDark
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onScrollToEnd: (force, jump) => {
            if (force)
                list.followEnd = true;
            if (list.followEnd)
                Qt.callLater(() => list.positionViewAtEnd());
        }
        onSourceSheetRequested: source => {
            sourceSheet.source = source;
            sourceSheet.open();
        }
        onDriveFileRequested: file => driveViewer.show(file)
    }
    Component.onCompleted: {
        aiState.open(root.route && root.route.args ? root.route.args : {});
        composer.focusField();
    }
    onRouteChanged: aiState.open(root.route && root.route.args ? root.route.args : {})

    AiScreenBar {
        id: bar

        width: parent.width
        screen: aiState
        onBack: VeltoOneAppState.back()
        onPendingAsked: pendingSheet.open()
        onHistoryAsked: historySheet.open()
        onNewChatAsked: {
            aiState.newThread();
            composer.focusField();
        }
    }
    ListView {
        id: list

        objectName: "aiMessages"
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceS
        anchors.bottom: picker.visible ? picker.top : composer.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spaceL * 2, 820)
        clip: true
        // The gaps between messages are the messages' own (by side).
        spacing: 0
        model: aiState.messages
        visible: !aiState.empty
        cacheBuffer: 600
        // The list stays at its end while the answer grows, unless the person scrolled up.
        property bool followEnd: true
        readonly property real fromEnd: list.contentHeight - list.contentY - list.height
        onMovementEnded: list.followEnd = list.fromEnd < 220
        onContentHeightChanged: {
            if (list.followEnd)
                Qt.callLater(() => list.positionViewAtEnd());
        }
        delegate: AiMessageBubble {
            width: list.width
            screen: aiState
        }
        ScrollBar.vertical: ScrollBar {}

        // The older messages of a long thread join after the frame that lays out its newest
        // (the window announces that frame on this thread once its items are polished).
        Connections {
            target: list.Window.window
            enabled: aiState.messages.hiddenCount > 0

            function onAfterAnimating() {
                aiState.messages.revealOlder();
            }
        }
    }
    RoundIconButton {
        objectName: "aiJumpToEnd"
        anchors.right: list.right
        anchors.bottom: list.bottom
        anchors.margins: Theme.spaceM
        scale: list.visible && !list.atYEnd && list.fromEnd > 400 ? 1 : 0
        visible: scale > 0
        glyph: "keyboard_arrow_down"
        tooltip: "Ke pesan terbaru"
        onClicked: {
            list.followEnd = true;
            list.positionViewAtEnd();
        }
        Behavior on scale {
            NumberAnimation {
                duration: Theme.motionFast
                easing.type: Easing.OutCubic
            }
        }
    }
    AiEmptyState {
        objectName: "aiEmptyState"
        anchors.fill: list
        visible: aiState.empty && !aiState.loading && aiState.loadError === ""
        screen: aiState
        onOpenPending: pendingSheet.open()
    }
    AiChatSkeleton {
        objectName: "aiSkeleton"
        anchors.fill: list
        visible: aiState.empty && aiState.loading
    }
    Flickable {
        anchors.fill: list
        visible: aiState.empty && !aiState.loading && aiState.loadError !== ""
        contentWidth: width
        contentHeight: Math.max(height, loadFailed.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ErrorState {
            id: loadFailed

            objectName: "aiLoadError"
            anchors.centerIn: parent
            width: parent.width
            defaultTitle: "Percakapan gagal dimuat"
            error: aiState.loadError
            canRetry: true
            onRetry: aiState.retryLoad()
        }
    }
    AiMentionPicker {
        id: picker

        objectName: "aiMentionPicker"
        anchors.bottom: composer.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: list.width
        visible: aiState.mentions.open
        mentions: aiState.mentions
        onPicked: row => composer.pickMention(row)
    }
    AiComposer {
        id: composer

        anchors.bottom: parent.bottom
        width: parent.width
        screen: aiState
        pickerRow: picker.visible ? picker.marked : -1
        onDepthAsked: depthSheet.open()
        onPickerMoved: step => picker.move(step)
    }
    AiDepthSheet {
        id: depthSheet

        screen: aiState
    }
    AiSourceSheet {
        id: sourceSheet

        onOpenLink: link => aiState.openLink(link)
    }
    AiHistorySheet {
        id: historySheet

        screen: aiState
        onNewChat: {
            aiState.newThread();
            composer.focusField();
        }
        onDeleteAsked: thread => {
            deleteDialog.thread = thread;
            deleteDialog.message = "\"" + (thread.title ?? "Percakapan") + "\" akan dihapus permanen dari riwayat Velto AI.";
            deleteDialog.open();
        }
    }
    ConfirmDialog {
        id: deleteDialog

        property var thread: ({})

        parent: Overlay.overlay
        title: "Hapus percakapan?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                aiState.history.remove(deleteDialog.thread.id);
        }
    }
    AiPendingSheet {
        id: pendingSheet

        screen: aiState
    }
    AiDriveViewer {
        id: driveViewer

        anchors.fill: parent
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
