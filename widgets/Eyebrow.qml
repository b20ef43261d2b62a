import QtQuick
import QtQuick.Controls

// A one-line overline: a short rule, then the text in capitals, both in the colour.
Row {
    id: root

    required property string text
    required property color tone

    spacing: Theme.spaceS

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 1
        color: root.tone
    }
    Label {
        width: Math.min(implicitWidth, Math.max(0, root.width - 26))
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.tone
        font: Theme.eyebrow
    }
}
