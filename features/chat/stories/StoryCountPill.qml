import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The story text's length past 1,600 characters, in the warning colour from 2,000.
Rectangle {
    id: root

    required property StoryComposerState composer

    visible: root.composer.counterText.length > 0
    implicitWidth: counter.implicitWidth + 18
    implicitHeight: counter.implicitHeight + 8
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: root.composer.counterAlert ? VeltoColors.bad : Qt.rgba(0, 0, 0, 0.45)

    Label {
        id: counter

        objectName: "storyCharCount"
        anchors.centerIn: parent
        text: root.composer.counterText
        textFormat: Text.PlainText
        color: "white"
        font: Theme.navCaptionWide
    }
}
