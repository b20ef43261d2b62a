import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velto.Meet
import Velto.Widgets

// One round control of the room's bar: off wins over active; a badge counts who waits. A button
// of its own, so that Tab reaches it with the window's focus ring and Space or Enter presses it;
// hovered and pressed it lightens inside its circle.
T.AbstractButton {
    id: root

    property string glyph
    property string label
    property bool active: false
    property bool off: false
    property int badge: 0
    // Pressed since the pointer came over the control: its tooltip stays away from what opens.
    property bool tipDismissed: false

    signal activated

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.TabFocus // qmllint disable
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.checkable: root.active
    Accessible.checked: root.active
    Accessible.name: root.badge < 1 ? root.label : root.label + ", " + root.badge + " menunggu"
    Accessible.onPressAction: if (root.enabled)
        root.activated()
    ToolTip.visible: root.hovered && !root.tipDismissed
    ToolTip.text: root.label
    ToolTip.delay: Theme.motionTooltipDelay
    onClicked: root.activated()
    onPressed: root.tipDismissed = true
    onHoveredChanged: {
        if (!root.hovered)
            root.tipDismissed = false;
    }
    Keys.onReturnPressed: event => {
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.activated();
    }
    Keys.onEnterPressed: event => {
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.activated();
    }

    background: Rectangle {
        radius: width / 2
        color: root.off ? MeetRoomColors.offFill : root.active ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.10)

        Rectangle {
            objectName: "controlTouch"
            anchors.fill: parent
            radius: width / 2
            color: root.down ? Qt.alpha(MeetRoomColors.ink, 0.22) : root.hovered ? Qt.alpha(MeetRoomColors.ink, 0.12) : Theme.transparent
        }
    }
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.glyph
        textFormat: Text.PlainText
        font.family: Theme.iconFamily
        font.pixelSize: Math.round(root.width * 0.46)
        color: root.off ? MeetRoomColors.off : root.active ? MeetText.roomBackground : MeetRoomColors.ink
    }
    // The count stands over the corner, outside the control's content.
    Rectangle {
        z: 1
        visible: root.badge > 0
        x: parent.width - width + 2
        y: -2
        width: Math.max(height, count.implicitWidth + 10)
        height: count.implicitHeight + 2
        radius: height / 2
        color: MeetRoomColors.badge
        border.width: 1.5
        border.color: MeetText.roomSurface

        Label {
            id: count

            anchors.centerIn: parent
            text: root.badge
            textFormat: Text.PlainText
            font: Theme.sans(10, Font.ExtraBold, 0)
            color: MeetRoomColors.ink
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor // qmllint disable
    }
}
