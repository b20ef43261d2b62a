import QtQuick
import Velto.Widgets
import Velto.Chat

// The large emoji that rises and fades over the story after a reaction.
Item {
    id: root

    property string emoji
    property int serial: 0
    property real v: 1

    onSerialChanged: {
        burst.stop();
        root.v = 0;
        burst.start();
    }
    enabled: false

    NumberAnimation {
        id: burst

        target: root
        property: "v"
        from: 0
        to: 1
        duration: 900
    }
    Text {
        objectName: "storyBurst"
        visible: root.emoji.length > 0 && root.v < 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height / 2 * (1 + 0.1 - 0.5 * root.v) - height / 2
        text: root.emoji
        textFormat: Text.PlainText
        font.family: Theme.emojiFamily
        font.pixelSize: 110
        opacity: Math.max(0, Math.min(1, 1 - (root.v - 0.7) / 0.3))
        scale: StoryGeometry.elasticOut(Math.max(0, Math.min(1, 1.6 * root.v))) + 0.2
    }
}
