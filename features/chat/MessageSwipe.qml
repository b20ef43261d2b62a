import QtQuick
import Velto.Widgets

// The Qt 6.4 linter resolves neither pointer-handler attached types nor the row's members.
// qmllint disable

// Swipe to reply on one message row: a rightward drag moves the bubble (the row's swipeOffset),
// the badge behind it fades in and arms past 60, and releasing springs the bubble back.
Item {
    id: root

    required property Item message

    NumberAnimation {
        id: springBack

        target: root.message
        property: "swipeOffset"
        to: 0
        duration: 220
        easing.type: Easing.OutBack
    }
    DragHandler {
        objectName: "swipeReply"
        target: null
        yAxis.enabled: false
        enabled: root.message.row.stored && !root.message.row.deleted && !root.message.row.system
        onTranslationChanged: {
            if (active)
                root.message.swipeOffset = Math.max(0, Math.min(90, translation.x));
        }
        onActiveChanged: {
            if (active)
                return;
            if (root.message.swipeArmed)
                root.message.conv.menuAction(root.message.row.id, "reply");
            springBack.from = root.message.swipeOffset;
            springBack.start();
        }
    }
    // The reply badge behind the dragged bubble.
    Rectangle {
        objectName: "swipeBadge"
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: width / 2
        visible: root.message.swipeOffset > 0
        opacity: Math.min(1, root.message.swipeOffset / 60)
        color: root.message.conv.look.surface
        Accessible.ignored: true

        KitIcon {
            anchors.centerIn: parent
            glyph: "reply"
            size: Theme.sizeIconSmall
            tone: root.message.swipeArmed ? Theme.accent : root.message.conv.look.muted
        }
    }
}
