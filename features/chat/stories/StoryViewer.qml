import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtMultimedia
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The full-screen story player over the window: the story, its progress segments and header,
// the footer (reply and reactions, or the own story's viewers and the add pill), the burst.
Popup {
    id: root

    property string result
    readonly property real dragShare: Math.min(1, work.drag / Math.max(1, root.height))

    // The viewer has closed; "add" asks for the composer.
    signal finished(string result)

    // Opens on the strip's groups for that bubble.
    function openFor(strip, bubbleIndex) {
        root.result = "";
        root.open();
        strip.openViewer(work, bubbleIndex);
    }

    objectName: "storyViewer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    // The keys below reach the page only while the popup holds the focus.
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        work.close("");
        root.finished(root.result);
    }
    Overlay.modal: Item {
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: Theme.motionReduced ? 0 : 260
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                property: "scale"
                from: 0.96
                to: 1
                duration: Theme.motionReduced ? 0 : 260
                easing.type: Easing.OutCubic
            }
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.motionReduced ? 0 : 200
        }
    }
    background: Rectangle {
        color: "black"
        opacity: Math.max(0, Math.min(1, 1 - 1.6 * root.dragShare))
    }

    StoryViewerState {
        id: work

        objectName: "storyViewerState"
        inBackground: Qt.application.state !== Qt.ApplicationActive
        onCloseRequested: result => {
            root.result = result;
            root.close();
        }
        onSeekRequested: ms => player.setPosition(ms)
        onReplyFocusRequested: footer.focusReply()
        onReplyBlurRequested: footer.blurReply()
        onReplySent: footer.clearReply()
        onViewersRequested: viewersSheet.openFor()
    }
    MediaPlayer {
        id: player

        source: work.videoSource
        audioOutput: AudioOutput {
            volume: work.muted ? 0 : 1
        }
        onMediaStatusChanged: {
            if (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia)
                work.videoReady(player.duration);
            else if (player.mediaStatus === MediaPlayer.InvalidMedia)
                work.videoError();
            else if (player.mediaStatus === MediaPlayer.EndOfMedia)
                work.videoEnded();
            work.videoBuffering(player.mediaStatus === MediaPlayer.BufferingMedia || player.mediaStatus === MediaPlayer.StalledMedia);
        }
        onDurationChanged: work.videoDuration(player.duration)
        onErrorOccurred: work.videoError()
        onPositionChanged: work.videoPosition(player.position)
        onPlaybackStateChanged: work.videoPlaying(player.playbackState === MediaPlayer.PlayingState)
    }
    Connections {
        target: work

        function onStateChanged() {
            if (work.videoShouldPlay && player.playbackState !== MediaPlayer.PlayingState)
                player.play();
            else if (!work.videoShouldPlay && player.playbackState === MediaPlayer.PlayingState)
                player.pause();
        }
    }

    contentItem: Item {
        id: page

        // At a desk: the arrows move between stories as the taps on either side do, and Space
        // holds the story as a long press does until it is pressed again. While the reply field
        // has the focus the keys are its own, and while a sheet or a dialog stands over the
        // story they do not move what lies beneath it.
        focus: true
        Keys.onPressed: event => {
            if (work.replyFocused || work.sheetOpen || event.isAutoRepeat && event.key === Qt.Key_Space)
                return;
            if (event.key === Qt.Key_Left)
                work.prev();
            else if (event.key === Qt.Key_Right)
                work.next();
            else if (event.key === Qt.Key_Space)
                work.holding = !work.holding;
            else
                return;
            event.accepted = true;
        }

        Item {
            id: box

            width: page.width
            height: page.height
            y: work.drag
            scale: 1 - 0.22 * root.dragShare
            clip: work.drag > 0

            // What the glass of the caption and the footer blurs.
            Item {
                id: scene

                anchors.fill: parent

                StoryContent {
                    anchors.fill: parent
                    viewer: work
                    videoItem: video
                }
                VideoSurface {
                    id: video

                    anchors.fill: parent
                    player: player
                    visible: work.isVideo && work.videoLoaded
                    fillMode: VideoOutput.PreserveAspectFit
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 38
                height: 38
                // White over any story, whatever the theme's accent.
                Material.accent: "white"
                running: !work.ready || work.buffering
                visible: running
            }
            Rectangle {
                anchors.fill: parent
                opacity: work.holding ? 0 : 1
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0.55)
                    }
                    GradientStop {
                        position: 0.16
                        color: "transparent"
                    }
                    GradientStop {
                        position: 0.72
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.6)
                    }
                }

                Behavior on opacity  {
                    NumberAnimation {
                        duration: Theme.motionReduced ? 0 : 180
                    }
                }
            }
            StoryCaption {
                anchors.fill: parent
                viewer: work
                backdrop: scene
                // Above the footer, so that the caption never sits under the reactions.
                bottomInset: Math.max(96, footer.implicitHeight + 36)
            }
            MouseArea {
                id: gestures

                property real startX: 0
                property real startY: 0
                property real lastX: 0
                property real lastY: 0
                property real lastT: 0
                property real speedY: 0
                property real speedX: 0
                property string axis: ""

                anchors.fill: parent
                pressAndHoldInterval: 350
                // The story area is what a screen reader lands on: whose story, which of how
                // many, and its text or caption.
                objectName: "storyArea"
                Accessible.role: Accessible.Graphic
                Accessible.name: {
                    const story = work.story;
                    let label = work.mine ? "Status saya" : "Status " + (story.name || "");
                    if (work.storyCount > 1)
                        label += ", " + (work.storyIndex + 1) + " dari " + work.storyCount;
                    if (story.body)
                        label += ": " + story.body;
                    return label;
                }
                onPressed: mouse => {
                    gestures.startX = mouse.x;
                    gestures.startY = mouse.y;
                    gestures.lastX = mouse.x;
                    gestures.lastY = mouse.y;
                    gestures.lastT = Date.now();
                    gestures.speedX = 0;
                    gestures.speedY = 0;
                    gestures.axis = "";
                }
                onPositionChanged: mouse => {
                    const dx = mouse.x - gestures.startX;
                    const dy = mouse.y - gestures.startY;
                    if (gestures.axis === "" && Math.max(Math.abs(dx), Math.abs(dy)) > 8)
                        gestures.axis = Math.abs(dy) > Math.abs(dx) ? "y" : "x";
                    const now = Date.now();
                    const dt = Math.max(1, now - gestures.lastT);
                    gestures.speedY = (mouse.y - gestures.lastY) * 1000 / dt;
                    gestures.speedX = (mouse.x - gestures.lastX) * 1000 / dt;
                    if (gestures.axis === "y")
                        work.dragBy(mouse.y - gestures.lastY);
                    gestures.lastX = mouse.x;
                    gestures.lastY = mouse.y;
                    gestures.lastT = now;
                }
                onPressAndHold: if (gestures.axis === "")
                    work.holding = true
                onReleased: mouse => {
                    if (work.holding)
                        work.holding = false;
                    else if (gestures.axis === "y")
                        work.dragEnd(gestures.speedY);
                    else if (gestures.axis === "x")
                        work.fling(gestures.speedX);
                    else
                        work.tap(mouse.x / Math.max(1, box.width));
                }
            }
            StoryChrome {
                id: chrome

                anchors.fill: parent
                viewer: work
                opacity: work.holding ? 0 : 1
                enabled: !work.holding
                onDeleteAsked: deleteDialog.ask()

                Behavior on opacity  {
                    NumberAnimation {
                        duration: Theme.motionReduced ? 0 : 140
                    }
                }

                StoryFooter {
                    id: footer

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 12
                    viewer: work
                    backdrop: scene
                    onViewersAsked: viewersSheet.openFor()
                }
            }
            StoryBurst {
                anchors.fill: parent
                emoji: work.burstEmoji
                serial: work.burstSerial
            }
        }
    }
    StoryViewersSheet {
        id: viewersSheet

        viewer: work
    }
    ConfirmDialog {
        id: deleteDialog

        function ask() {
            work.sheetOpen = true;
            deleteDialog.open();
        }

        parent: Overlay.overlay
        title: "Hapus story?"
        message: "Story langsung hilang sebelum masa 24 jam berakhir."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                work.deleteCurrent();
            else
                work.sheetOpen = false;
        }
    }
}
