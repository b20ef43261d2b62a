import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Qt enums nor members of maps handed over from C++.
// qmllint disable

// What a story shows behind its chrome: a text on its background, a photo over a blurred copy of
// itself, a video on its veiled background, or the panel for media that cannot be shown.
Item {
    id: root

    required property StoryViewerState viewer
    property Item videoItem: null

    readonly property string kind: root.viewer.story.type ?? "text"
    readonly property bool failed: root.viewer.imageFailed || root.viewer.videoFailed

    StoryBackdrop {
        anchors.fill: parent
        visible: root.kind !== "image" || root.failed
        background: root.viewer.story.background ?? ""
    }
    Rectangle {
        anchors.fill: parent
        visible: root.kind === "video" && !root.failed
        color: Qt.rgba(0, 0, 0, 0.7)
    }
    Text {
        objectName: "storyText"
        visible: root.kind === "text"
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 90
        anchors.bottomMargin: 120
        text: root.viewer.story.body ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.viewer.style.align === "left" ? Text.AlignLeft : root.viewer.style.align === "right" ? Text.AlignRight : Text.AlignHCenter
        color: root.viewer.style.color ?? "white"
        font.family: root.viewer.style.face || Qt.application.font.family
        font.pixelSize: root.viewer.style.fontSize ?? 36
        font.weight: Font.Bold
        lineHeight: 1.22
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.28)
    }
    Image {
        id: cover

        anchors.fill: parent
        visible: root.kind === "image" && !root.failed
        source: visible && (root.viewer.story.imageUrl ?? "").length > 0 ? AuthImage.source(root.viewer.story.imageUrl) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        // Without shaders the copy cannot be blurred; faded it still reads as a backdrop.
        opacity: coverBlur.canBlur ? 1 : 0.45
        sourceSize.width: 240
    }
    StoryFrost {
        id: coverBlur

        anchors.fill: parent
        visible: cover.visible
        behind: cover
        hideBehind: true
        sigma: 36
    }
    Rectangle {
        anchors.fill: parent
        visible: cover.visible
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Image {
        objectName: "storyPhoto"
        anchors.fill: parent
        visible: cover.visible
        source: cover.source
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        onStatusChanged: {
            if (status === Image.Ready)
                root.viewer.photoLoaded();
            else if (status === Image.Error)
                root.viewer.photoFailed();
        }
    }
    Column {
        anchors.centerIn: parent
        visible: root.failed
        spacing: Theme.spaceS

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "broken_image"
            size: 48
            tone: Qt.rgba(1, 1, 1, 0.7)
        }
        Text {
            text: root.viewer.imageFailed ? "Foto tidak dapat dimuat" : "Video tidak dapat diputar"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font: Theme.bodyMedium
        }
    }
}
