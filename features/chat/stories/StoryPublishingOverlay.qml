import QtQuick
import QtQuick.Controls
import Velto.Widgets
import Velto.Chat

// Over the canvas while the story goes out: the upload's ring (spinning while its share is
// unknown) and what is happening.
Rectangle {
    id: root

    required property StoryComposerState composer
    readonly property real progress: root.composer.uploadProgress

    radius: 22
    color: Qt.rgba(0, 0, 0, 0.54)
    onProgressChanged: ring.requestPaint()

    // The overlay takes every press, so nothing under it changes while publishing.
    MouseArea {
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.spaceM

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 54
            height: 54

            ArcSpinner {
                anchors.fill: parent
                stroke: 3.5
                tone: "white"
                visible: root.progress < 0
            }
            Canvas {
                id: ring

                anchors.fill: parent
                visible: root.progress >= 0
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    ctx.lineWidth = 3.5;
                    ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.25);
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, width / 2 - 2, 0, 2 * Math.PI);
                    ctx.stroke();
                    ctx.strokeStyle = "white";
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, width / 2 - 2, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, root.progress));
                    ctx.stroke();
                }
            }
        }
        Label {
            objectName: "storyPublishingText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.composer.publishingText
            textFormat: Text.PlainText
            color: "white"
            font: Theme.labelLarge
        }
    }
}
