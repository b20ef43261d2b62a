import QtQuick
import QtQuick.Controls
import Velto.Chat

// The Qt 6.4 linter resolves no Qt enums.
// qmllint disable

// The caption on a photo or video in the composer, where the story will show it; while it is
// typed it stands straight at 0.38 of the frame's height with the field in place of the text.
Item {
    id: root

    required property StoryComposerState composer
    // What the glass box blurs.
    property Item backdrop: null

    readonly property bool editing: root.composer.editingCaption
    readonly property real k: root.width / 360
    readonly property real maxTextWidth: 0.86 * root.width - 25.2 * root.k
    readonly property real boxX: root.editing ? 0.5 : root.composer.captionX
    readonly property real boxY: root.editing ? 0.38 : root.composer.captionY
    readonly property real boxScale: root.editing ? 1 : root.composer.captionScale
    readonly property real boxRotation: root.editing ? 0 : root.composer.captionRotation
    readonly property bool solid: root.composer.textBg === "solid"
    readonly property font textFont: Qt.font({
            "family": root.composer.fontFace || Qt.application.font.family,
            "pixelSize": Math.max(1, root.composer.captionSize * root.k),
            "weight": Font.Bold
        })

    // Whether a press at (x, y) of the frame lands on the caption or close to it.
    function hits(x, y) {
        return root.composer.hitsCaption(x, y, root.boxX * root.width, root.boxY * root.height, box.width, box.height, root.boxScale, root.boxRotation);
    }

    // Typing starts: the field takes the focus once it is shown.
    onEditingChanged: {
        if (root.editing)
            Qt.callLater(() => {
                if (root.editing)
                    field.forceActiveFocus();
            });
    }

    Item {
        id: box

        objectName: "storyComposerCaption"
        width: Math.min(Math.max(root.editing ? field.implicitWidth : drawn.implicitWidth, root.editing ? 0.3 * root.width : 0), root.maxTextWidth) + 25.2 * root.k
        height: (root.editing ? field.implicitHeight : drawn.implicitHeight) + 14.4 * root.k
        x: root.boxX * root.width - width / 2
        y: root.boxY * root.height - height / 2
        scale: root.boxScale
        rotation: root.boxRotation
        Accessible.role: Accessible.StaticText
        Accessible.name: "Caption"

        Rectangle {
            anchors.fill: parent
            visible: root.solid
            radius: 12 * root.k
            color: root.composer.textBgColor
        }
        StoryFrost {
            anchors.fill: parent
            visible: root.composer.textBg === "blur"
            behind: root.backdrop
            sigma: 5
            radius: 12 * root.k
            tint: Qt.rgba(0, 0, 0, 0.28)
        }
        Text {
            id: drawn

            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.maxTextWidth)
            visible: !root.editing
            text: root.composer.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.composer.textColor
            horizontalAlignment: root.composer.align === "left" ? Text.AlignLeft : root.composer.align === "right" ? Text.AlignRight : Text.AlignHCenter
            font: root.textFont
            lineHeight: 1.22
            style: root.solid ? Text.Normal : Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.28)
        }
        TextArea {
            id: field

            objectName: "storyComposerCaptionText"
            anchors.centerIn: parent
            width: Math.min(Math.max(implicitWidth, 0.3 * root.width), root.maxTextWidth)
            visible: root.editing
            padding: 0
            text: root.composer.body
            onTextChanged: if (field.text !== root.composer.body)
                root.composer.body = field.text
            placeholderText: "Tambahkan caption…"
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.55)
            color: root.composer.textColor
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            horizontalAlignment: root.composer.align === "left" ? TextEdit.AlignLeft : root.composer.align === "right" ? TextEdit.AlignRight : TextEdit.AlignHCenter
            font: root.textFont
            cursorDelegate: Rectangle {
                width: 2
                color: root.solid ? root.composer.textColor : "white"
                visible: field.cursorVisible
            }
            Accessible.name: "Teks caption"
            background: null
        }
    }
}
