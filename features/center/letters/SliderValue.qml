import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A slider's value in a small bubble above its handle, while the slider is pressed, hovered or
// focused from the keyboard.
Label {
    id: root

    required property KitSlider slider

    visible: root.slider.pressed || root.slider.hovered || root.slider.visualFocus
    x: root.slider.leftPadding + root.slider.visualPosition * root.slider.availableWidth - root.width / 2
    // Just above the handle, clear of the heading over the slider.
    y: root.slider.height / 2 - root.height - Theme.spaceS
    leftPadding: Theme.spaceS
    rightPadding: Theme.spaceS
    topPadding: Theme.spaceXxs
    bottomPadding: Theme.spaceXxs
    textFormat: Text.PlainText
    font: Theme.badgeLabel
    color: VeltoColors.paper
    background: Rectangle {
        radius: Theme.radiusTooltip
        color: VeltoColors.text
    }
}
