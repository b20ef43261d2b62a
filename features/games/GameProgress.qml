import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// An install's progress: a bar with rounded ends (a running stripe until the first share
// arrives) and what is happening. Drawn here rather than with the style's progress bar, which
// keeps its own thin track whatever height it is given.
Column {
    id: root

    property real value: 0
    property string caption
    property string percent
    property real barHeight: 6
    readonly property bool indeterminate: root.value <= 0

    spacing: Theme.spaceXs

    Rectangle {
        id: track

        objectName: "gameInstallProgress"
        width: parent.width
        height: root.barHeight
        radius: height / 2
        color: VeltoColors.paper2
        clip: true
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Memasang permainan"
        Accessible.description: root.percent

        Rectangle {
            visible: !root.indeterminate
            width: track.width * Math.min(1, root.value)
            height: track.height
            radius: track.radius
            color: Theme.gameAccent
        }
        Rectangle {
            id: runner

            visible: root.indeterminate
            width: track.width * 0.3
            height: track.height
            radius: track.radius
            color: Theme.gameAccent

            NumberAnimation on x {
                running: root.indeterminate && root.visible
                from: -runner.width
                to: track.width
                duration: 1200
                loops: Animation.Infinite
            }
        }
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
