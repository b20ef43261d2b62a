import QtQuick
import QtQuick.Controls
import Velto.Chat

// The Qt 6.4 linter resolves neither Qt enums nor pointer-handler members.
// qmllint disable

// The caption on a photo or video in the composer, where the story will show it: dragged to
// its place, pinched (or scrolled) to its size and turned; a tap edits its text.
Item {
    id: root

    required property StoryComposerState composer
    // What the glass box blurs.
    property Item backdrop: null
    property bool editing: false
    // A new photo or video ends the caption's editing.
    readonly property string file: root.composer.filePath

    readonly property real k: root.width / 360
    readonly property real maxTextWidth: 0.86 * root.width - 25.2 * root.k

    onFileChanged: root.editing = false

    function edit() {
        root.editing = true;
        field.forceActiveFocus();
    }

    // A tap beside the caption ends its editing.
    MouseArea {
        anchors.fill: parent
        enabled: root.editing
        onClicked: root.forceActiveFocus()
    }
    Item {
        id: box

        objectName: "storyComposerCaption"
        width: Math.min(Math.max(field.implicitWidth, 60 * root.k), root.maxTextWidth) + 25.2 * root.k
        height: field.implicitHeight + 14.4 * root.k
        x: root.composer.captionX * root.width - width / 2
        y: root.composer.captionY * root.height - height / 2
        scale: root.composer.captionScale
        rotation: root.composer.captionRotation

        Rectangle {
            anchors.fill: parent
            visible: root.composer.textBg === "solid"
            radius: 12 * root.k
            color: "white"
        }
        StoryFrost {
            anchors.fill: parent
            visible: root.composer.textBg === "blur"
            behind: root.backdrop
            sigma: 5
            radius: 12 * root.k
            tint: Qt.rgba(0, 0, 0, 0.28)
        }
        TextArea {
            id: field

            objectName: "storyComposerCaptionText"
            anchors.centerIn: parent
            width: Math.min(Math.max(implicitWidth, 60 * root.k), root.maxTextWidth)
            padding: 0
            readOnly: !root.editing
            selectByMouse: root.editing
            text: root.composer.body
            onTextChanged: if (field.text !== root.composer.body)
                root.composer.body = field.text
            onActiveFocusChanged: if (!field.activeFocus)
                root.editing = false
            placeholderText: "Tambahkan keterangan…"
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.7)
            color: root.composer.textColor
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            horizontalAlignment: root.composer.align === "left" ? TextEdit.AlignLeft : root.composer.align === "right" ? TextEdit.AlignRight : TextEdit.AlignHCenter
            font.family: root.composer.fontFace || Qt.application.font.family
            font.pixelSize: root.composer.captionSize * root.k
            font.weight: Font.Bold
            Accessible.name: "Keterangan"
            background: null
        }
        // Until the caption is edited, a press moves it and a tap starts editing.
        MouseArea {
            property point last
            property bool moved: false

            anchors.fill: parent
            enabled: !root.editing
            cursorShape: Qt.SizeAllCursor
            preventStealing: true
            onPressed: mouse => {
                last = mapToItem(root, mouse.x, mouse.y);
                moved = false;
            }
            onPositionChanged: mouse => {
                const p = mapToItem(root, mouse.x, mouse.y);
                if (!moved && Math.abs(p.x - last.x) + Math.abs(p.y - last.y) < 4)
                    return;
                moved = true;
                root.composer.moveCaption((p.x - last.x) / Math.max(1, root.width), (p.y - last.y) / Math.max(1, root.height));
                last = p;
            }
            onReleased: if (!moved)
                root.edit()
            onWheel: wheel => root.composer.transformCaption(root.composer.captionScale * Math.pow(1.0015, wheel.angleDelta.y), root.composer.captionRotation)
        }
        PinchHandler {
            target: null
            enabled: !root.editing

            property real startScale: 1
            property real startRotation: 0

            onActiveChanged: if (active) {
                startScale = root.composer.captionScale;
                startRotation = root.composer.captionRotation;
            }
            onActiveScaleChanged: root.composer.transformCaption(startScale * activeScale, startRotation + rotation)
            onRotationChanged: root.composer.transformCaption(startScale * activeScale, startRotation + rotation)
        }
    }
}
