import QtQuick
import QtQuick.Controls
import Velto.Widgets

// qmllint disable

// What a studio tool shows while it prepares its picture: a spinner over "Mohon tunggu…".
Column {
    id: root

    property bool running: false

    visible: root.running
    spacing: 12

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: root.running
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Mohon tunggu…"
        textFormat: Text.PlainText
        color: Theme.studioInkSoft
    }
}
