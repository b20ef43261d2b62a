import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The fill screen's progress through the sections on the respondent's path.
ProgressBar {
    id: root

    required property FormFillState fill

    objectName: "fillProgress"
    value: root.fill.progress
    Accessible.name: "Kemajuan " + Math.round(root.fill.progress * 100) + " persen"

    Behavior on value {
        NumberAnimation {
            duration: Motion.duration(280)
        }
    }
    background: Rectangle {
        implicitHeight: Theme.spaceXs + Theme.spaceXxs
        radius: height / 2
        color: VeltoColors.line
    }
    contentItem: Item {
        implicitHeight: Theme.spaceXs + Theme.spaceXxs

        Rectangle {
            width: root.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: root.fill.accent
        }
    }
}
