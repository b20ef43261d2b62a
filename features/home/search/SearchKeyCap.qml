import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A key drawn as a small cap, for keyboard hints; hidden from assistive technology.
Rectangle {
    id: root

    property string label

    implicitWidth: Math.max(cap.implicitWidth + Theme.spaceS * 1.5, implicitHeight)
    implicitHeight: cap.implicitHeight + Theme.spaceXs * 1.5
    radius: Theme.radiusTag
    color: VeltoColors.surface
    border.width: 1
    border.color: VeltoColors.line
    Accessible.ignored: true

    Label {
        id: cap

        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelSmall
        color: VeltoColors.muted
    }
}
