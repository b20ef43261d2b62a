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
// a caption; the trimmer, the tool panel and the tool bar below; "Bagikan" publishes.
Popup {
    id: root

    property bool published: false
    // The photo studio is over the window: the composer steps aside until it answers.
    readonly property bool away: work.decorating

    // The composer has closed; published tells whether a story went out.
    signal finished(bool published)

    function openWith(text, initialPath, initialText) {
        root.published = false;
        root.open();
        work.begin(text, initialPath ?? "", initialText ?? "");
        if (work.textMode)
            canvas.focusText();
    }

    objectName: "storyComposer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    // Escape is the back action: it ends typing the caption, or asks before losing the story.
    closePolicy: Popup.NoAutoClose
    onAwayChanged: {
        if (root.away)
            root.close();
        else
            root.open();
    }
    onClosed: {
        if (!root.away)
            root.finished(root.published);
    }
    Overlay.modal: Item {
    }
    background: Rectangle {
        color: "#0d0d0f"
    }

    StoryComposerState {
        id: work

        objectName: "storyComposerState"
        onPublished: {
            root.published = true;
            root.close();
        }
        onCloseRequested: root.close()
        onDiscardAsked: discard.open()
    }
    MediaPlayer {
        id: preview

        source: work.video && work.filePath.length > 0 ? "file://" + work.filePath : ""
        loops: 1
        onMediaStatusChanged: {
            if (preview.mediaStatus === MediaPlayer.LoadedMedia) {
                work.videoLoaded(preview.duration);
                if (!work.textMode)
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
    // Text mode and publishing pause the video; back in media mode it plays again.
    Connections {
        target: work

        function onChanged() {
            if ((work.textMode || work.publishing) && preview.playbackState === MediaPlayer.PlayingState)
                preview.pause();
        }
    }
    ConfirmDialog {
        id: discard

        objectName: "storyDiscardDialog"
        parent: Overlay.overlay
        title: "Buang story?"
        message: "Perubahan pada story ini belum dibagikan."
        cancelLabel: "Lanjut edit"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: yes => {
            if (yes)
                root.close();
        }
    }

    contentItem: ColumnLayout {
        // Takes the popup's focus, so that Escape reaches the back action below.
        focus: true
        spacing: 0
        Keys.onEscapePressed: work.back()

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            spacing: Theme.spaceS

            StoryGlassButton {
                glyph: Theme.iconClose
                label: "Tutup"
                onClicked: work.requestClose()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: "Buat story"
                    textFormat: Text.PlainText
                    color: "white"
                    font: Theme.titleSmall
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "storyComposerHeader"
                    Layout.fillWidth: true
                    text: work.headerText
                    textFormat: Text.PlainText
                    color: work.headerText.startsWith("Batas") ? "#F3A08C" : Qt.rgba(1, 1, 1, 0.7)
                    font: Theme.labelSmall
                    elide: Text.ElideRight
                }
            }
            AccentButton {
                objectName: "storyPublish"
                text: "Bagikan"
                glyph: "send"
                busy: work.publishing
                fullWidth: false
                enabled: work.canPublish
                onClicked: work.publish()
            }
        }
        StoryModeTabs {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(300, root.width - 2 * Theme.spaceL)
            composer: work
        }
        StoryComposerCanvas {
            id: canvas

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.bottomMargin: 8
            composer: work
            player: preview
        }
        Rectangle {
            objectName: "storyErrorBanner"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            visible: work.errorText.length > 0
            implicitHeight: bannerRow.implicitHeight + 2 * Theme.spaceS
            radius: Theme.radiusNote
            color: Qt.rgba(VeltoColors.bad.r, VeltoColors.bad.g, VeltoColors.bad.b, 0.18)
            border.color: Qt.rgba(VeltoColors.bad.r, VeltoColors.bad.g, VeltoColors.bad.b, 0.5)

            RowLayout {
                id: bannerRow

                anchors.fill: parent
                anchors.margins: Theme.spaceS
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "error"
                    size: Theme.sizeIconSmall
                    tone: "white"
                }
                Label {
                    objectName: "storyComposerError"
                    Layout.fillWidth: true
                    text: work.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "white"
                    font: Theme.bodyMedium
                }
                StoryGlassButton {
                    glyph: Theme.iconClose
                    label: "Tutup pesan"
                    onClicked: work.clearError()
                }
            }
        }
        StoryTrimmer {
            objectName: "storyTrimmer"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            // Only once the player has read the video: an unreadable one keeps its error, not an
            // empty strip.
            visible: !work.textMode && work.video && work.filePath.length > 0 && work.videoLength > 0
            composer: work
            player: preview
        }
        StoryToolPanel {
            Layout.fillWidth: true
            composer: work
        }
    }
}
