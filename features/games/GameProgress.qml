import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// An install's progress: a bar (running until the first share arrives) and what is happening.
Column {
    id: root

    property real value: 0
    property string caption
    property string percent
    property real barHeight: 6

    spacing: Theme.spaceXs

    ProgressBar {
        objectName: "gameInstallProgress"
        width: parent.width
        height: root.barHeight
        from: 0
        to: 1
        value: root.value
        indeterminate: root.value <= 0
        Accessible.name: "Memasang permainan"
        Accessible.description: root.percent
    }
    Label {
        objectName: "gameInstallCaption"
        width: parent.width
        text: root.caption
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.captionRegular
    }
}
