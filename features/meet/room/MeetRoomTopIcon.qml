import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velto.Meet
import Velto.Widgets

// A shortcut of the room's top bar, with a count of what is new. Tab reaches it with the window's
// focus ring and Space or Enter presses it; hovered and pressed it lightens inside its circle.
T.AbstractButton {
    id: root

    property string glyph
    property string label
    property int badge: 0
    // Pressed since the pointer came over the button: its tooltip stays away from what opens.
    property bool tipDismissed: false

    signal activated

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.TabFocus // qmllint disable
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.badge > 0 ? root.label + " (" + root.badge + " baru)" : root.label
    Accessible.onPressAction: if (root.enabled)
        root.activated()
    ToolTip.visible: root.hovered && !root.tipDismissed
    ToolTip.text: Accessible.name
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
        objectName: "topIconTouch"
        radius: width / 2
        color: root.down ? Qt.alpha(MeetText.roomText, 0.18) : root.hovered ? Qt.alpha(MeetText.roomText, 0.10) : Theme.transparent
    }
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.glyph
        textFormat: Text.PlainText
        font.family: Theme.iconFamily
        font.pixelSize: Math.round(root.width / 2)
        color: MeetText.roomText
    }
    // The count stands over the corner, outside the control's content.
    Rectangle {
        z: 1
        visible: root.badge > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: Math.max(18, count.implicitWidth + 10)
        height: count.implicitHeight + 4
        radius: height / 2
        color: MeetRoomColors.badge
        border.width: 1.5
        border.color: MeetText.roomBackground
        Accessible.ignored: true

        Label {
            id: count

            anchors.centerIn: parent
            text: root.badge > 99 ? "99+" : root.badge
            textFormat: Text.PlainText
            font: Theme.sans(10, Font.ExtraBold, 0)
            color: MeetRoomColors.ink
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor // qmllint disable
    }
}
