import QtQuick
import QtQuick.Controls
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// One post video: the cover and a spinner while the player sets up, then the picture with its
// text overlays and the centre play/pause icon; a tap toggles. The player opens the relay's
// address, which asks the server for ranges as it plays and seeks.
Rectangle {
    id: root

    required property var media
    property bool active: false
    property bool mutedAll: false
    property int fillMode: VideoOutput.PreserveAspectCrop
    // The keyboard came with a click (no focus ring).
    property bool clickFocus: false
    readonly property bool ready: player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia || player.mediaStatus === MediaPlayer.BufferingMedia || player.mediaStatus === MediaPlayer.EndOfMedia

    signal watched(int ms)
    signal doubleTapped

    color: Theme.nearBlack
    clip: true
    Component.onDestruction: video.finish()

    PostVideoState {
        id: video

        objectName: "videoState"
        media: root.media
        active: root.active
        mutedAll: root.mutedAll
        playing: player.playbackState === MediaPlayer.PlayingState
        failed: player.error !== MediaPlayer.NoError
        onSeekRequested: ms => player.position = ms
        onPlayRequested: player.play()
        onPauseRequested: player.pause()
        onWatched: ms => root.watched(ms)
    }
    MediaPlayer {
        id: player

        source: video.source
        loops: video.selfLoop ? MediaPlayer.Infinite : 1
        audioOutput: AudioOutput {
            volume: video.volume
        }
        onMediaStatusChanged: {
            if (root.ready)
                video.ready(player.duration);
        }
        onPositionChanged: video.positionChanged(player.position)
    }
    VideoSurface {
        id: output

        anchors.fill: parent
        player: player
        fillMode: root.fillMode
        visible: root.ready && !video.failed

        Repeater {
            model: video.overlays

            Rectangle {
                id: overlay

                required property var modelData
                readonly property real k: output.contentRect.width / 360
                readonly property bool boxed: String(overlay.modelData.background ?? "").length > 0

                x: output.contentRect.x + (output.contentRect.width - width) * (overlay.modelData.x ?? 0.5)
                y: output.contentRect.y + (output.contentRect.height - height) * (overlay.modelData.y ?? 0.5)
                width: words.implicitWidth + (overlay.boxed ? 16 * overlay.k : 0)
                height: words.implicitHeight + (overlay.boxed ? 8 * overlay.k : 0)
                radius: 6 * overlay.k
                color: SocialUi.hexOr(String(overlay.modelData.background ?? ""), Theme.transparent)

                Label {
                    id: words

                    anchors.centerIn: parent
                    text: String(overlay.modelData.text ?? "")
                    textFormat: Text.PlainText
                    color: SocialUi.hexOr(String(overlay.modelData.color ?? ""), Theme.textOnDark)
                    font: Theme.sans((overlay.modelData.size ?? 24) * overlay.k, Font.ExtraBold, 0)
                    horizontalAlignment: Text.AlignHCenter
                    style: overlay.boxed ? Text.Normal : Text.Raised
                    styleColor: Theme.fade(Theme.nearBlack, 0.6)
                }
            }
        }
    }
    SocialImage {
        anchors.fill: parent
        visible: !root.ready && !video.failed && String(root.media.cover ?? "").length > 0
        attachmentId: String(root.media.cover ?? "")
        color: Theme.nearBlack
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: !root.ready && !video.failed
        running: visible
    }
    Label {
        objectName: "videoFailed"
        anchors.centerIn: parent
        visible: video.failed
        text: "Video tidak dapat diputar"
        color: Theme.textOnDarkMuted
        font: Theme.bodyMedium
    }
    Rectangle {
        objectName: "videoCentreIcon"
        anchors.centerIn: parent
        width: 64
        height: 64
        radius: 32
        color: Theme.fade(Theme.nearBlack, 0.38)
        visible: root.ready && !video.failed && (!video.playing || video.flash)

        KitIcon {
            anchors.centerIn: parent
            glyph: video.playing ? "pause" : "play_arrow"
            size: 38
            tone: Theme.textOnDark
        }
    }
    // At a desk: the pointer shows the video takes clicks, and Tab brings it the keyboard, whose
    // Space or Enter plays and pauses as a click does.
    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus && !root.clickFocus
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
    TapHandler {
        onTapped: {
            // A click also hands the keyboard to the video, so that Space then pauses what the
            // click started; the ring is for the keyboard's own way in.
            root.clickFocus = true;
            root.forceActiveFocus();
            if (!video.failed)
                video.toggle();
        }
        onDoubleTapped: root.doubleTapped()
    }
    onActiveFocusChanged: {
        if (!root.activeFocus)
            root.clickFocus = false;
    }
    HoverHandler {
        enabled: !video.failed
        cursorShape: Qt.PointingHandCursor
    }
    // Kept in the Tab order when the video fails (an item that holds the focus cannot leave it),
    // where it then only says that it cannot play.
    activeFocusOnTab: true
    Keys.onSpacePressed: event => {
        event.accepted = true;
        if (!event.isAutoRepeat && !video.failed)
            video.toggle();
    }
    Keys.onReturnPressed: {
        if (!video.failed)
            video.toggle();
    }
    Keys.onEnterPressed: {
        if (!video.failed)
            video.toggle();
    }
    Accessible.role: Accessible.Button
    Accessible.name: video.playing ? "Video diputar" : "Video dijeda"
    Accessible.description: video.playing ? "Ketuk untuk menjeda" : "Ketuk untuk memutar"
    Accessible.onPressAction: video.toggle()
}
