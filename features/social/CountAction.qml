import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// An icon button with a count (like, comment, share, views); overlay: the light-on-dark look
// used over a video, the count under the icon.
AbstractButton {
    id: root

    property string glyph
    property string count
    property color tone: root.overlay ? Theme.textOnDark : VeltoColors.text
    property bool overlay: false
    property real iconSize: 26
    property string label
    // One faint copy of a shadow's eight: together they darken to about 45 % where they overlap,
    // a blur drawn without a graphics effect (the software renderer has none).
    readonly property real haloAlpha: 0.08

    implicitWidth: Math.max(Theme.sizeTap, content.implicitWidth + Theme.spaceS)
    implicitHeight: Math.max(Theme.sizeTap, content.implicitHeight)
    hoverEnabled: true
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)
    Accessible.role: Accessible.Button
    Accessible.name: root.count.length > 0 ? root.label + ", " + root.count : root.label

    background: Rectangle {
        radius: height / 2
        color: root.hovered && !root.overlay ? Theme.hover : Theme.transparent
    }
    contentItem: Item {
        Grid {
            id: content

            anchors.centerIn: parent
            columns: root.overlay ? 1 : 2
            spacing: root.overlay ? 2 : Theme.spaceXs
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            Item {
                implicitWidth: icon.implicitWidth
                implicitHeight: icon.implicitHeight

                // Over a video the icon stands on a soft black shadow (45 %, blur 8).
                Repeater {
                    model: root.overlay ? 8 : 0

                    KitIcon {
                        required property int index

                        x: Math.round(Math.cos(index * Math.PI / 4) * 3)
                        y: Math.round(Math.sin(index * Math.PI / 4) * 3) + 1
                        width: icon.width
                        height: icon.height
                        glyph: root.glyph
                        size: root.iconSize
                        tone: Theme.fade(Theme.shadowInk, root.haloAlpha)
                    }
                }
                KitIcon {
                    id: icon

                    glyph: root.glyph
                    size: root.iconSize
                    tone: root.tone
                }
            }
            Item {
                visible: root.count.length > 0
                implicitWidth: countLabel.implicitWidth
                implicitHeight: countLabel.implicitHeight

                // And its count on one of blur 6.
                Repeater {
                    model: root.overlay && root.count.length > 0 ? 8 : 0

                    Label {
                        required property int index

                        x: Math.round(Math.cos(index * Math.PI / 4) * 2)
                        y: Math.round(Math.sin(index * Math.PI / 4) * 2) + 1
                        text: root.count
                        textFormat: Text.PlainText
                        color: Theme.fade(Theme.shadowInk, root.haloAlpha)
                        font: countLabel.font
                        Accessible.ignored: true
                    }
                }
                Label {
                    id: countLabel

                    text: root.count
                    textFormat: Text.PlainText
                    color: root.overlay ? Theme.textOnDark : VeltoColors.text
                    font: Theme.sans(root.overlay ? 12.5 : 13.5, Font.Bold, 0)
                    Accessible.ignored: true
                }
            }
        }
    }
}
