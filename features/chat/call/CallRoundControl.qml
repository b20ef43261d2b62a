import QtQuick
import QtQuick.Controls
import Velto.Widgets

// The Qt 6.4 linter resolves neither the hover handler's cursor nor Qt's cursor enum.
// qmllint disable

// One round control of the call page: a filled circle with its icon and a label under it. A
// control without an action is dimmed and does nothing.
Column {
    id: root

    property string icon
    property string label
    property color fill: Theme.callControl
    property bool active: true
    property real size: 62

    signal activated

    spacing: 6
    // A disabled item is announced as such and takes no taps.
    enabled: root.active
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.active)
        root.activated()

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.size
        height: root.size
        radius: root.size / 2
        color: root.active ? root.fill : Theme.callControlIdle

        Label {
            anchors.centerIn: parent
            text: root.icon
            textFormat: Text.PlainText
            font.family: Theme.iconFamily
            font.pixelSize: Math.round(root.size * 0.42)
            color: root.active ? Theme.callInk : Theme.callInkIdle
        }
        TapHandler {
            enabled: root.active
            onTapped: root.activated()
        }
        HoverHandler {
            cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.callInkMuted
        maximumLineCount: 1
    }
}
