import QtQuick
import QtQuick.Controls
import Velto.Core

// The Qt 6.4 linter resolves neither the controls' items with ids nor their focus policy.
// qmllint disable

// The kit's switch: a rounded track (the indicator) at the control's end, filled in the primary
// colour while on, with a round thumb that grows and slides to the end (white on the light theme,
// near-black on the dark one; small and muted while off). With text, the text (and a muted second
// line, subtitle) stands before the track and the whole row toggles. It takes the toolkit's
// switch's text, checked, toggled, clicked, indicator and spacing, so it stands in for a switch or
// a switch row; a caller's own contentItem leaves room for the track with a right padding of
// indicator.width + spacing, as with the toolkit's.
AbstractButton {
    id: root

    // A second line in muted type under the text.
    property string subtitle
    // The text's colour (a dark editor passes its own ink) and face (a bold title).
    property color ink: VeltoColors.text
    property font titleFont: Theme.bodyMedium
    // The thumb's colour while on (a switch the design marks in the brand colour passes it).
    property color onThumb: Theme.switchThumbOn
    readonly property bool labelled: root.text.length > 0

    checkable: true
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    spacing: Theme.spaceM
    leftPadding: root.labelled ? Theme.spaceL : 0
    rightPadding: root.labelled ? Theme.spaceL : 0
    topPadding: Theme.spaceXs
    bottomPadding: Theme.spaceXs
    implicitWidth: Math.max(implicitContentWidth, implicitIndicatorWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked

    background: Rectangle {
        visible: root.labelled
        radius: Theme.radiusTiny
        color: root.pressed ? Theme.pressed : (root.hovered ? Theme.hover : Theme.transparent)
    }
    indicator: Rectangle {
        id: track

        objectName: "kitSwitchTrack"
        x: root.mirrored ? root.leftPadding : root.width - track.width - root.rightPadding
        y: root.topPadding + (root.availableHeight - track.height) / 2
        implicitWidth: 52
        implicitHeight: 32
        radius: track.height / 2
        color: root.checked ? Theme.primary : VeltoColors.paper2
        border.width: root.checked ? 0 : Theme.sizeHairline
        border.color: VeltoColors.line
        opacity: root.enabled ? 1 : Theme.disabledOpacity

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionFast
            }
        }

        Rectangle {
            id: thumb

            property real side: root.checked || root.pressed ? 24 : 16
            readonly property real inset: (track.height - thumb.side) / 2

            objectName: "kitSwitchThumb"
            anchors.verticalCenter: parent.verticalCenter
            width: thumb.side
            height: thumb.side
            radius: thumb.side / 2
            x: root.checked !== root.mirrored ? track.width - thumb.side - thumb.inset : thumb.inset
            color: root.checked ? root.onThumb : VeltoColors.muted

            Behavior on x {
                NumberAnimation {
                    duration: Theme.motionFast
                    easing.type: Easing.OutCubic
                }
            }
            Behavior on side {
                NumberAnimation {
                    duration: Theme.motionFast
                }
            }
        }
    }
    // The texts are made only for a labelled switch: lists make many bare ones.
    contentItem: Item {
        implicitWidth: root.labelled && lines.item ? lines.item.textWidth + root.indicator.width + root.spacing : 0
        implicitHeight: root.labelled ? lines.implicitHeight : 0

        Loader {
            id: lines

            active: root.labelled
            visible: active
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: root.indicator.width + root.spacing
            anchors.verticalCenter: parent.verticalCenter

            sourceComponent: Column {
                // The longest text's own width; the texts are laid out in the width left to them.
                readonly property real textWidth: Math.max(title.implicitWidth, note.visible ? note.implicitWidth : 0)

                spacing: 1

                Label {
                    id: title

                    width: parent.width
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.enabled ? root.ink : Theme.disabledInk
                    font: root.titleFont
                }
                Label {
                    id: note

                    width: parent.width
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
            }
        }
    }
}
