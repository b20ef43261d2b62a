import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of lists
// handed over from C++.
// qmllint disable

// The story composer over the window: a text on a painted background, or a photo or video with
// a caption; the tool bar below; "Bagikan" publishes.
Popup {
    id: root

    property bool published: false

    // The composer has closed; published tells whether a story went out.
    signal finished(bool published)

    function openWith(text, initialPath, initialText) {
        root.published = false;
        root.open();
        work.begin(text, initialPath ?? "", initialText ?? "");
    }

    objectName: "storyComposer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: root.finished(root.published)
    Overlay.modal: Item {
    }
    background: Rectangle {
        color: "black"
    }

    StoryComposerState {
        id: work

        objectName: "storyComposerState"
        onPublished: {
            root.published = true;
            root.close();
        }
    }
    MediaPlayer {
        id: preview

        source: work.video && work.filePath.length > 0 ? "file://" + work.filePath : ""
        videoOutput: previewVideo
        loops: 1
        onMediaStatusChanged: {
            if (preview.mediaStatus === MediaPlayer.LoadedMedia) {
                work.videoLoaded(preview.duration);
                preview.play();
            } else if (preview.mediaStatus === MediaPlayer.InvalidMedia) {
                work.videoFailed();
            }
            if (preview.mediaStatus === MediaPlayer.EndOfMedia) {
                preview.setPosition(work.loopSeek(preview.position, true));
                preview.play();
            }
        }
        onPositionChanged: {
            const seek = work.loopSeek(preview.position, false);
            if (seek >= 0 && preview.playbackState === MediaPlayer.PlayingState)
                preview.setPosition(seek);
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            spacing: Theme.spaceS

            StoryGlassButton {
                glyph: Theme.iconClose
                label: "Tutup"
                onClicked: root.close()
            }
            Label {
                objectName: "storyComposerHeader"
                Layout.fillWidth: true
                text: work.headerText
                textFormat: Text.PlainText
                color: "white"
                font: Theme.titleSmall
                elide: Text.ElideRight
            }
            AccentButton {
                objectName: "storyPublish"
                text: work.publishing ? "Membagikan…" : "Bagikan"
                fullWidth: false
                enabled: work.canPublish
                onClicked: work.publish()
            }
        }
        SegmentedControl {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 280
            options: [{
                    "value": "text",
                    "label": "Teks"
                }, {
                    "value": "media",
                    "label": "Foto / video"
                }]
            value: work.textMode ? "text" : "media"
            onSelected: value => work.textMode = value === "text"
        }
        Item {
            id: canvasArea

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.spaceM

            readonly property rect frame: StoryGeometry.frame(canvasArea.width, canvasArea.height)

            Item {
                id: canvas

                x: canvasArea.frame.x
                y: canvasArea.frame.y
                width: canvasArea.frame.width
                height: canvasArea.frame.height
                clip: true

                // What the caption's glass blurs.
                Item {
                    id: media

                    anchors.fill: parent

                    StoryBackdrop {
                        anchors.fill: parent
                        background: work.background
                        visible: work.textMode || work.video
                    }
                    Image {
                        anchors.fill: parent
                        visible: !work.textMode && !work.video && work.filePath.length > 0
                        source: visible ? "file://" + work.filePath : ""
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    VideoOutput {
                        id: previewVideo

                        anchors.fill: parent
                        visible: !work.textMode && work.video
                        fillMode: VideoOutput.PreserveAspectFit
                    }
                }
                Flow {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * Theme.spaceM, 2 * 150 + Theme.spaceM)
                    visible: !work.textMode && work.filePath.length === 0
                    spacing: Theme.spaceM

                    StoryPickChip {
                        glyph: "photo_library"
                        text: "Foto"
                        onClicked: work.pickFromGallery(false)
                    }
                    StoryPickChip {
                        glyph: "video_library"
                        text: "Video"
                        onClicked: work.pickFromGallery(true)
                    }
                    StoryPickChip {
                        glyph: "photo_camera"
                        text: "Ambil foto"
                        onClicked: work.pickFromCamera(false)
                    }
                    StoryPickChip {
                        glyph: "videocam"
                        text: "Rekam video"
                        onClicked: work.pickFromCamera(true)
                    }
                }
                TextArea {
                    id: body

                    objectName: "storyComposerText"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 28 * canvas.width / 360
                    y: (parent.height - height) / 2
                    visible: work.textMode
                    text: work.body
                    onTextChanged: if (body.text !== work.body)
                        work.body = body.text
                    placeholderText: "Ketik status…"
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.7)
                    color: work.textColor
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    horizontalAlignment: work.align === "left" ? TextEdit.AlignLeft : work.align === "right" ? TextEdit.AlignRight : TextEdit.AlignHCenter
                    font.family: work.fontFace || Qt.application.font.family
                    font.pixelSize: work.textSize * canvas.width / 360
                    font.weight: Font.Bold
                    Accessible.name: "Teks status"
                    background: null
                }
                StoryComposerCaption {
                    anchors.fill: parent
                    visible: !work.textMode && work.filePath.length > 0
                    composer: work
                    backdrop: media
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spaceS
                    visible: work.counterText.length > 0
                    implicitWidth: counter.implicitWidth + 18
                    implicitHeight: counter.implicitHeight + 8
                    radius: 20
                    color: work.counterAlert ? VeltoColors.bad : Qt.rgba(0, 0, 0, 0.45)

                    Label {
                        id: counter

                        anchors.centerIn: parent
                        text: work.counterText
                        textFormat: Text.PlainText
                        color: "white"
                        font: Theme.labelSmall
                    }
                }
            }
        }
        StoryTrimmer {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !work.textMode && work.video && work.videoLength > 0
            composer: work
            position: preview.position
        }
        Label {
            objectName: "storyComposerError"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: work.errorText.length > 0
            text: work.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: VeltoColors.bad
            font: Theme.bodyMedium
        }
        StoryToolPanel {
            Layout.fillWidth: true
            composer: work
        }
    }
}
