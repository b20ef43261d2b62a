import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets

// A sample message bubble: rounded corners, the bottom corner on the sender's side nearly square.
Item {
    id: root

    required property string text
    required property color fill
    required property color ink
    required property real fontSize
    required property bool mine

    implicitWidth: Math.min(240, body.implicitWidth)
    implicitHeight: body.implicitHeight
    Layout.maximumWidth: 240

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusControl
        color: root.fill
    }
    // The sender's bottom corner, radius 3.
    Rectangle {
        width: 14
        height: 14
        anchors.bottom: parent.bottom
        anchors.left: root.mine ? undefined : parent.left
        anchors.right: root.mine ? parent.right : undefined
        radius: Theme.radiusTag / 2
        color: root.fill
    }
    Label {
        id: body

        width: Math.min(240, implicitWidth)
        leftPadding: Theme.spaceRowInset
        rightPadding: Theme.spaceRowInset
        topPadding: 7
        bottomPadding: 7
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.ink
        font.pixelSize: root.fontSize
        lineHeight: 1.35
    }
}
