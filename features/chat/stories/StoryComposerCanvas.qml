import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Qt5Compat.GraphicalEffects
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of lists
// handed over from C++.
// qmllint disable

// The composer's canvas: the text story on its background, the choice of a photo or video, or
// the 9:16 frame of the chosen photo or video with its caption, which one finger drags and two
// fingers (or the wheel) scale and turn.
Item {
    id: root

    required property StoryComposerState composer
    required property MediaPlayer player
    readonly property bool hasMedia: !root.composer.textMode && root.composer.filePath.length > 0
    readonly property rect frame: StoryGeometry.frame(root.width, root.height)
    readonly property real k: root.frame.width / 360
    readonly property bool gestures: !root.composer.editingCaption && !root.composer.publishing

    function focusText() {
        textField.forceActiveFocus();
    }

    // The background with the text story or the choice of a photo or video. The backdrop cuts
    // its own round corners: a clip on a rounded rectangle clips square.
    Item {
        anchors.fill: parent
        visible: !root.hasMedia

        StoryBackdrop {
            objectName: "storyTextBackdrop"
            anchors.fill: parent
            background: root.composer.background
            radius: 22
        }
        ColumnLayout {
            objectName: "storyEmptyMedia"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceL, 400)
            visible: !root.composer.textMode
            spacing: Theme.spaceM

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 74
                implicitHeight: 74
                radius: 37
                color: Qt.rgba(1, 1, 1, 0.16)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "add_photo_alternate"
                    size: Theme.sizeIconLarge
                    tone: "white"
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Tambahkan foto atau video"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "white"
                font: Theme.titleSmall
            }
            Label {
                Layout.fillWidth: true
                text: "Video dipotong maksimal 30 detik."
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font: Theme.bodyMedium
            }
            // The three chips on one centred line where they fit, wrapping only where they don't.
            Flow {
                readonly property real oneLine: pickGallery.implicitWidth + pickPhoto.implicitWidth + pickVideo.implicitWidth + 2 * spacing

                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(oneLine, parent.width)
                Layout.topMargin: Theme.spaceXs
                spacing: Theme.spaceS

                StoryPickChip {
                    id: pickGallery

                    glyph: "photo_library"
                    text: "Galeri"
                    onClicked: root.composer.pick("gallery")
                }
                StoryPickChip {
                    id: pickPhoto

                    glyph: "photo_camera"
                    text: "Foto"
                    onClicked: root.composer.pick("photo")
                }
                StoryPickChip {
                    id: pickVideo

                    glyph: "videocam"
                    text: "Rekam video"
                    onClicked: root.composer.pick("video")
                }
            }
        }
        Flickable {
            id: textScroll

            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: 32
            anchors.bottomMargin: 32
            visible: root.composer.textMode
            contentWidth: width
            contentHeight: Math.max(height, textField.implicitHeight)
            clip: true

            TextArea {
                id: textField

                objectName: "storyComposerText"
                width: textScroll.width
                y: Math.max(0, (textScroll.height - height) / 2)
                text: root.composer.body
                onTextChanged: if (textField.text !== root.composer.body)
                    root.composer.body = textField.text
                readOnly: root.composer.publishing
                color: root.composer.textColor
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                horizontalAlignment: root.composer.align === "left" ? TextEdit.AlignLeft : root.composer.align === "right" ? TextEdit.AlignRight : TextEdit.AlignHCenter
                font.family: root.composer.fontFace || Qt.application.font.family
                font.pixelSize: root.composer.textSize * root.k
                font.weight: Font.Bold
                cursorDelegate: Rectangle {
                    width: 2
                    color: root.composer.textColor
                    visible: textField.cursorVisible
                }
                Accessible.name: "Teks story"
                Accessible.description: "Tulis story Anda…"
                background: null

                // The hint stays while the empty field has the focus: the control's own hint
                // hides then whenever the text is centred, leaving a bare cursor.
                Label {
                    objectName: "storyComposerHint"
                    x: textField.leftPadding
                    y: textField.topPadding
                    width: textField.width - textField.leftPadding - textField.rightPadding
                    visible: textField.length === 0 && textField.preeditText.length === 0
                    text: "Tulis story Anda…"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: textField.horizontalAlignment
                    color: root.composer.textColor
                    opacity: 0.55
                    font: textField.font
                    Accessible.ignored: true
                }
            }
        }
    }
    // The chosen photo or video in its frame.
    Item {
        id: mediaBox

        objectName: "storyMediaCanvas"
        x: root.frame.x
        y: root.frame.y
        width: root.frame.width
        height: root.frame.height
        visible: root.hasMedia

        // The frame's round cut: a clip on a rounded rectangle clips square, so where shaders run
        // the layer is masked by this shape; drawn in software, only the backdrop is round.
        Rectangle {
            id: mediaShape

            anchors.fill: parent
            radius: 22
            visible: false
        }
        Rectangle {
            id: mediaLayer

            anchors.fill: parent
            radius: 22
            clip: true
            color: "black"
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: OpacityMask {
                maskSource: mediaShape
            }

            StoryBackdrop {
                anchors.fill: parent
                background: root.composer.background
                visible: !root.composer.video
                radius: 22
            }
            Image {
                anchors.fill: parent
                visible: !root.composer.video
                source: root.hasMedia && !root.composer.video ? "file://" + root.composer.filePath : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            VideoSurface {
                anchors.fill: parent
                player: root.player
                visible: root.composer.video
                fillMode: VideoOutput.PreserveAspectFit
            }
        }
        // A tap on the video plays or pauses it.
        MouseArea {
            anchors.fill: parent
            enabled: root.composer.video && !root.composer.publishing
            onClicked: {
                if (root.player.playbackState === MediaPlayer.PlayingState)
                    root.player.pause();
                else
                    root.player.play();
            }
        }
        ArcSpinner {
            anchors.centerIn: parent
            width: 36
            height: 36
            tone: "white"
            visible: root.composer.video && root.composer.videoLength <= 0 && root.composer.errorText.length === 0
        }
        Rectangle {
            anchors.centerIn: parent
            width: 64
            height: 64
            radius: 32
            color: Qt.rgba(0, 0, 0, 0.32)
            visible: root.composer.video && root.composer.videoLength > 0 && root.player.playbackState !== MediaPlayer.PlayingState && !root.composer.publishing

            KitIcon {
                anchors.centerIn: parent
                glyph: "play_arrow"
                size: 36
                tone: "white"
            }
        }
        // Held on the centre line while the caption is dragged.
        Rectangle {
            objectName: "storyCentreGuide"
            x: (parent.width - width) / 2
            width: 1
            height: parent.height
            color: Qt.rgba(1, 1, 1, 0.6)
            visible: root.composer.captionActive && root.composer.snappedX
        }
        // While the caption is typed, the photo dims and a tap beside it ends the typing.
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: Qt.rgba(0, 0, 0, 0.45)
            visible: root.composer.editingCaption

            MouseArea {
                anchors.fill: parent
                onClicked: root.composer.endCaptionEdit()
            }
        }
        StoryComposerCaption {
            id: caption

            anchors.fill: parent
            composer: root.composer
            backdrop: mediaLayer
            visible: root.composer.body.trim().length > 0 || root.composer.editingCaption
        }
        // One finger on the caption drags it; a tap on it starts typing. Elsewhere the press
        // goes on to what lies below.
        MouseArea {
            property point last
            property bool moved: false
            // The wheel gesture under way: its scale and its turn in degrees.
            property real wheelScale: 1
            property real wheelTurn: 0

            anchors.fill: parent
            enabled: root.gestures && caption.visible
            preventStealing: true
            onPressed: mouse => {
                if (!caption.hits(mouse.x, mouse.y)) {
                    mouse.accepted = false;
                    return;
                }
                last = Qt.point(mouse.x, mouse.y);
                moved = false;
                root.composer.captionGestureStart(true, 1);
            }
            onPositionChanged: mouse => {
                if (!moved && Math.abs(mouse.x - last.x) + Math.abs(mouse.y - last.y) < 4)
                    return;
                moved = true;
                root.composer.captionGestureUpdate((mouse.x - last.x) / width, (mouse.y - last.y) / height, 1, 0, 1);
                last = Qt.point(mouse.x, mouse.y);
            }
            onReleased: {
                root.composer.captionGestureEnd();
                if (!moved && !root.composer.publishing)
                    root.composer.startCaptionEdit();
            }
            onCanceled: root.composer.captionGestureEnd()
            // The wheel stands in for two fingers: it scales the caption, and with Shift held
            // it turns it (some systems send a shifted wheel as a sideways one). Steps that
            // follow each other form one gesture, so that small steps of a touchpad add up
            // and leave a right angle the caption snapped to instead of snapping back.
            onWheel: wheel => {
                const turn = (wheel.modifiers & Qt.ShiftModifier) !== 0;
                const delta = turn && wheel.angleDelta.y === 0 ? wheel.angleDelta.x : wheel.angleDelta.y;
                if (!wheelRest.running) {
                    wheelScale = 1;
                    wheelTurn = 0;
                    root.composer.captionGestureStart(false, 2);
                }
                if (turn)
                    wheelTurn += delta / 8;
                else
                    wheelScale *= Math.pow(1.0015, delta);
                root.composer.captionGestureUpdate(0, 0, wheelScale, wheelTurn, 2);
                wheelRest.restart();
            }
            Timer {
                id: wheelRest

                interval: 300
                onTriggered: root.composer.captionGestureEnd()
            }
        }
        // Two fingers anywhere on the frame move, scale and turn the caption.
        PinchHandler {
            property point last

            target: null
            enabled: root.gestures
            onActiveChanged: {
                if (active) {
                    last = centroid.position;
                    root.composer.captionGestureStart(false, 2);
                } else {
                    root.composer.captionGestureEnd();
                }
            }
            onCentroidChanged: {
                if (!active)
                    return;
                const p = centroid.position;
                root.composer.captionGestureUpdate((p.x - last.x) / mediaBox.width, (p.y - last.y) / mediaBox.height, activeScale, activeRotation, 2);
                last = p;
            }
        }
        StoryGlassPill {
            objectName: "storyAddCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            visible: !caption.visible && !root.composer.publishing
            glyphs: ["text_fields"]
            text: "Tambahkan caption…"
            backdrop: mediaLayer
            Accessible.name: "Tambahkan caption"
            onClicked: root.composer.startCaptionEdit()
        }
        AbstractButton {
            objectName: "storyCaptionDone"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            height: 40
            visible: root.composer.editingCaption
            leftPadding: 18
            rightPadding: 18
            text: "Selesai"
            Accessible.role: Accessible.Button
            Accessible.name: "Selesai"
            onClicked: root.composer.endCaptionEdit()

            background: Rectangle {
                radius: height / 2
                color: "white"
            }
            contentItem: Label {
                text: "Selesai"
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: "#141414"
                font.family: Theme.labelLarge.family
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: Font.Bold
            }
        }
        StoryGlassButton {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 10
            visible: !root.composer.publishing && !root.composer.editingCaption
            glyph: "delete"
            label: "Hapus media"
            dark: true
            behind: mediaLayer
            onClicked: {
                root.player.stop();
                root.composer.removeMedia();
            }
        }
    }
    StoryCountPill {
        x: (root.hasMedia ? mediaBox.x + mediaBox.width : root.width) - width - (root.composer.editingCaption ? 96 : 12)
        y: (root.hasMedia ? mediaBox.y : 0) + 10
        composer: root.composer
    }
    StoryPublishingOverlay {
        x: root.hasMedia ? mediaBox.x : 0
        y: root.hasMedia ? mediaBox.y : 0
        width: root.hasMedia ? mediaBox.width : root.width
        height: root.hasMedia ? mediaBox.height : root.height
        visible: root.composer.publishing
        composer: root.composer
    }
}
