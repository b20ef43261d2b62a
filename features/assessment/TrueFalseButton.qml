import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// One side of a true/false question: the affirmative in green with a tick, the other in red.
AbstractButton {
    id: root

    required property var option
    property bool affirmative: true
    readonly property bool selected: root.option.selected
    readonly property color tone: root.affirmative ? VeltoColors.ok : VeltoColors.bad

    signal tapped

    objectName: "trueFalseButton"
    topPadding: Theme.spaceL
    bottomPadding: Theme.spaceL
    leftPadding: Theme.spaceS
    rightPadding: Theme.spaceS
    implicitHeight: column.implicitHeight + root.topPadding + root.bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: root.option.text
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    onClicked: root.tapped()
    // Enter answers as Space does, as on the kit's buttons.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusCard
        color: root.selected ? Qt.tint(VeltoColors.surface, VeltoColors.tint(root.tone, 0.1)) : VeltoColors.surface
        border.width: root.selected ? 1.8 : 1
        border.color: root.selected ? root.tone : VeltoColors.line

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionReduced ? 0 : 140
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: Theme.motionReduced ? 0 : 140
            }
        }
    }
    contentItem: Column {
        id: column

        spacing: Theme.spaceS

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: root.affirmative ? "check_circle" : "cancel"
            size: 30
            tone: root.selected ? root.tone : VeltoColors.faint
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.option.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(15.5, Font.ExtraBold, 0)
            color: root.selected ? root.tone : VeltoColors.text
        }
    }
}
