import QtQuick
import Velto.Widgets

// qmllint disable

// What takes a tap also takes the keyboard: laid over a text or block that a tap opens, it is a
// stop of Tab whose Enter or Space does what the tap does, with the focus ring around it and the
// hand pointer over it.
Item {
    id: root

    signal activated

    anchors.fill: parent
    activeFocusOnTab: true
    Accessible.ignored: true
    Keys.onSpacePressed: event => {
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.activated();
    }
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    Rectangle {
        anchors.fill: parent
        anchors.margins: -Theme.spaceXxs
        visible: root.activeFocus
        radius: Theme.spaceXs
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
