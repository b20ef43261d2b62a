import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The style's slider as it is (its track, its filled part and its round handle that grows while
// held), the handle's hover, press and focus disc drawn around it inside the slider in the
// style's colour. The style's ripple hangs its disc under a node of its own that the software
// renderer places at the window's corner.
Slider {
    id: root

    handle: Item {
        objectName: "kitSliderHandle"
        x: root.leftPadding + (root.horizontal ? root.visualPosition * (root.availableWidth - width) : (root.availableWidth - width) / 2)
        y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2 : root.visualPosition * (root.availableHeight - height))
        implicitWidth: 13
        implicitHeight: 13

        Rectangle {
            anchors.centerIn: parent
            width: 22
            height: 22
            radius: 11
            visible: root.enabled && (root.pressed || root.hovered || root.visualFocus)
            color: root.Material.highlightedRippleColor
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            scale: root.pressed ? 1.5 : 1
            color: root.enabled ? root.Material.accentColor : root.Material.sliderDisabledColor

            Behavior on scale {
                NumberAnimation {
                    duration: 250
                }
            }
        }
    }
}
