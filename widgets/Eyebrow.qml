import QtQuick
import QtQuick.Controls

// A one-line overline: a short rule, then the text in capitals, both in the colour. Placed by
// hand rather than by a Row: inside a layout the Row was left unpositioned, so the rule stood at
// the top over the first letters and the text had no height for what follows it.
Item {
    id: root

    required property string text
    required property color tone
    readonly property real ruleWidth: 18
    readonly property real gap: Theme.spaceS

    implicitWidth: root.ruleWidth + root.gap + label.implicitWidth
    implicitHeight: label.implicitHeight

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.ruleWidth
        height: 1
        color: root.tone
    }
    Label {
        id: label

        x: root.ruleWidth + root.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, root.width - x))
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.tone
        font: Theme.sans(11.5, Font.Bold, 0.6)
    }
}
