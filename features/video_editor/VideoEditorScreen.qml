import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// The media player's types are resolved only at run time.
// qmllint disable

// The video editor: the range that plays, mute, a cover and up to five texts over one video,
// on a page that stays dark whatever the theme. finished carries the edit after "Selesai";
// closeRequested means the user left without one.
Rectangle {
    id: root

    property alias file: editor.file
    property alias maxSeconds: editor.maxSeconds
    property string title: "Edit video"
    property int panel: 0
    readonly property alias editor: editor
    readonly property color page: Theme.videoEditorPage
    readonly property color bottomBar: Theme.videoEditorBar
    readonly property color ink: Theme.studioWhite
    readonly property color accent: Theme.studioAccent
    readonly property color faint: Theme.fade(Theme.studioWhite, 0.38)
    readonly property int position: player.position
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
    readonly property real aspect: {
        const w = editor.videoWidth > 0 ? editor.videoWidth : videoView.sourceRect.width;
        const h = editor.videoHeight > 0 ? editor.videoHeight : videoView.sourceRect.height;
        return w > 0 && h > 0 ? w / h : 16 / 9;
    }

    signal finished(var result)
    signal closeRequested

    function seek(ms) {
        if (ms >= 0)
            player.position = ms;
    }
    function togglePlay() {
        if (root.playing)
            player.pause();
        else
            player.play();
    }
    function playFromRange() {
        if (root.playing) {
            player.pause();
            return;
        }
        root.seek(editor.playSeek(player.position));
        player.play();
    }
    function pauseAt(ms) {
        player.pause();
        root.seek(ms);
    }
    function captureCover() {
        if (!editor.ready || editor.capturing)
            return;
        editor.captureStarted();
        root.pauseAt(Math.round(editor.coverAt * 1000));
        captureWait.restart();
    }
    function grabFrame() {
        const ratio = Math.min(1080 / Math.max(region.width, 1), 3);
        const started = region.grabToImage(result => editor.captureGrabbed(result), Qt.size(Math.round(region.width * ratio), Math.round(region.height * ratio)));
        if (!started)
            editor.captureGrabbed(null);
    }
    function editOverlay(index) {
        overlaySheet.show(index, index >= 0 ? editor.overlays[index] : null);
    }

    objectName: "videoEditorScreen"
    color: root.page
    focus: true
    Keys.onEscapePressed: root.closeRequested()
    Component.onDestruction: {
        player.stop();
        player.source = "";
    }

    VideoEditorState {
        id: editor

        property real videoWidth: 0
        property real videoHeight: 0

        objectName: "videoEditorState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: result => root.finished(result)
    }
    MediaPlayer {
        id: player

        function reportOpened() {
            if (editor.ready || player.duration <= 0)
                return;
            player.reportSize();
            editor.opened(player.duration, editor.videoWidth, editor.videoHeight);
            // The first frame shows before anything plays.
            player.pause();
        }
        // The natural size comes with the stream's metadata or with the first frame, whichever
        // the back end gives first.
        function reportSize() {
            const track = player.videoTracks.length > 0 ? player.videoTracks[Math.max(0, player.activeVideoTrack)] : null;
            const size = player.metaData.value(MediaMetaData.Resolution) ?? (track ? track.value(MediaMetaData.Resolution) : undefined);
            const w = size ? size.width : videoView.sourceRect.width;
            const h = size ? size.height : videoView.sourceRect.height;
            if (w > 0 && h > 0) {
                editor.videoWidth = w;
                editor.videoHeight = h;
                editor.setNaturalSize(w, h);
            }
        }

        source: editor.file.length > 0 ? editor.fileUrl : ""
        audioOutput: AudioOutput {
            volume: editor.muted ? 0 : 1
        }
        onMediaStatusChanged: {
            if (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia)
                player.reportOpened();
            else if (player.mediaStatus === MediaPlayer.InvalidMedia)
                editor.openFailed();
        }
        onDurationChanged: player.reportOpened()
        onMetaDataChanged: player.reportSize()
        onTracksChanged: player.reportSize()
        onErrorOccurred: editor.openFailed()
        onPositionChanged: root.seek(editor.loopSeek(root.playing, player.position))
    }
    Timer {
        id: captureWait

        interval: 350
        onTriggered: root.grabFrame()
    }

    // The app bar: close, the title and "Selesai".
    Rectangle {
        id: bar

        width: parent.width
        height: 56
        color: root.page

        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceXs

            IconToolButton {
                objectName: "videoEditorClose"
                glyph: "close"
                tooltip: "Tutup"
                tone: root.ink
                onClicked: root.closeRequested()
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: root.ink
                font: Theme.studioTitle
                elide: Text.ElideRight
            }
            Button {
                id: doneButton

                objectName: "videoEditorDone"
                text: "Selesai"
                flat: true
                enabled: editor.ready
                onClicked: editor.finish()

                contentItem: Label {
                    text: doneButton.text
                    textFormat: Text.PlainText
                    color: doneButton.enabled ? root.accent : root.faint
                    font: Theme.textButton
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Item {
                }
            }
        }
    }

    // Opening: a white spinner.
    BusyIndicator {
        anchors.centerIn: parent
        visible: !editor.ready && !editor.failed
        running: visible
        Material.accent: root.ink
    }

    // The player could not open the file.
    VideoEditorFailed {
        objectName: "videoEditorFailed"
        page: root
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceXl, 420)
        visible: editor.failed
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 0
        // The player must keep its view while opening, so the page is only hidden until then.
        opacity: editor.ready ? 1 : 0
        enabled: editor.ready

        // The preview: the frame as large as fits, in the video's proportions.
        Item {
            id: preview

            readonly property real spaceW: Math.max(1, preview.width - 16)
            readonly property real spaceH: Math.max(1, preview.height - 16)
            readonly property bool byWidth: preview.spaceW / root.aspect <= preview.spaceH

            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: frame

                objectName: "videoFrame"
                width: preview.byWidth ? preview.spaceW : preview.spaceH * root.aspect
                height: preview.byWidth ? preview.spaceW / root.aspect : preview.spaceH
                anchors.centerIn: parent

                // The region a captured cover is rendered from.
                Item {
                    id: region

                    anchors.fill: parent

                    VideoSurface {
                        id: videoView

                        anchors.fill: parent
                        player: player
                        fillMode: VideoOutput.Stretch
                        onSourceRectChanged: player.reportSize()
                    }
                }
                Repeater {
                    // By count, so that a drag changing an overlay keeps its item.
                    model: editor.overlays.length

                    VideoOverlayView {
                        required property int index

                        objectName: "videoOverlay-" + index
                        overlay: editor.overlays[index] ?? ({})
                        frameWidth: frame.width
                        frameHeight: frame.height
                        dragged: editor.dragged === index
                        visible: editor.overlayVisible(overlay, root.position) || editor.dragged === index
                        onTapped: root.editOverlay(index)
                        onDragStarted: editor.dragged = index
                        onDraggedBy: (dx, dy) => editor.dragOverlay(index, dx, dy, frame.width, frame.height)
                        onDragEnded: editor.dragged = -1
                    }
                }
                MouseArea {
                    objectName: "videoTapArea"
                    anchors.fill: parent
                    // Switched off once texts exist, so that they can be tapped and dragged.
                    enabled: editor.overlays.length === 0
                    onClicked: root.togglePlay()
                }
            }
        }

        // Play, the position and mute.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.fillHeight: false
            spacing: 0

            IconToolButton {
                objectName: "videoPlay"
                glyph: root.playing ? "pause" : "play_arrow"
                iconSize: 34
                tooltip: root.playing ? "Jeda" : "Putar"
                tone: root.ink
                onClicked: root.playFromRange()
            }
            Label {
                objectName: "videoPosition"
                text: editor.clock(root.position / 1000)
                textFormat: Text.PlainText
                color: root.ink
                // Figures of one width keep the clock from jittering while it plays.
                font: Theme.tabular(Theme.bodyMedium)
            }
            Item {
                implicitWidth: 16
            }
            IconToolButton {
                objectName: "videoMute"
                glyph: editor.muted ? "volume_off" : "volume_up"
                tooltip: editor.muted ? "Suara dimatikan" : "Matikan suara"
                tone: editor.muted ? root.accent : root.ink
                onClicked: editor.muted = !editor.muted
            }
        }

        StackLayout {
            Layout.fillWidth: true
            // Layouts fill by default; the preview takes the remaining height.
            Layout.fillHeight: false
            Layout.preferredHeight: Math.max(150, implicitHeight)
            Layout.minimumHeight: 150
            Layout.topMargin: Theme.spaceS
            Layout.bottomMargin: Theme.spaceS
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            currentIndex: root.panel

            VideoTrimPanel {
                page: root
            }
            VideoCoverPanel {
                page: root
            }
            VideoTextPanel {
                page: root
            }
        }

        VideoEditorTabs {
            page: root
            Layout.fillWidth: true
        }
    }

    VideoOverlaySheet {
        id: overlaySheet

        parent: Overlay.overlay
        positionText: editor.clock(root.position / 1000)
        swatches: editor.swatches()
        onAnswered: (index, outcome, values) => {
            if (outcome === "delete")
                editor.deleteOverlay(index);
            else if (outcome === "ok")
                editor.applyOverlay(index, values.text, values.color, values.dark, values.size, values.whole, player.position);
        }
    }
}
