import QtQuick
import QtQuick.Controls
import Velto.Core

// A caption over a rounded progress bar filled to the value (0..1).
Column {
    id: root

    property real value: 0
    property color tone: VeltoColors.ok
    property string caption

    spacing: Theme.spaceCaptionGap

    Label {
        width: parent.width
        visible: root.caption.length > 0
        text: root.caption
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.captionRegular
    }
    Rectangle {
        width: parent.width
        height: 7
        radius: height / 2
        color: VeltoColors.paper2

        Rectangle {
            objectName: "progressFill"
            width: parent.width * Math.max(0, Math.min(1, root.value))
            height: parent.height
            radius: height / 2
            color: root.tone
        }
    }
}
