import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A round count in brand orange with a ring of the surface it overlaps; "99+" from 100.
Rectangle {
    id: root

    required property int count
    property color ringColor: VeltoColors.surface
    // What the badge shows.
    readonly property string text: UiKit.countText(root.count)

    implicitWidth: Math.max(20, label.implicitWidth + 10) + 4
    implicitHeight: label.implicitHeight + 4 + 4
    radius: height / 2
    color: VeltoTheme.brandOrange
    border.width: Theme.sizeOutlineStrong
    border.color: root.ringColor

    Label {
        id: label

        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: VeltoTheme.nearBlack
        font: Theme.count
        lineHeight: 1.2
    }
}
