import QtQml
import QtQuick
import QtQuick.Controls

// A list row that slides sideways to uncover its start or end actions. Rows of one group close
// one another, and an open row closes when its list scrolls.
SwipeDelegate {
    id: root

    property string group
    property list<SwipeAction> startActions
    property list<SwipeAction> endActions
    property var fill: undefined
    default property alias content: holder.data

    padding: 0
    swipe.enabled: root.startActions.length > 0 || root.endActions.length > 0
    swipe.left: root.startActions.length > 0 ? startPane : null
    swipe.right: root.endActions.length > 0 ? endPane : null
    background: Rectangle {
        color: root.fill !== undefined ? root.fill : Theme.transparent
    }
    contentItem: Item { // qmllint disable
        id: holder

        implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    }

    swipe.onOpened: SwipeGroups.opened(root.group, root)
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: SwipeGroups
        function onCloseOthers(group: string, keep: QtObject) {
            if (group === root.group && keep !== root)
                root.swipe.close();
        }
    }
    // qmllint enable
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.ListView.view
        function onMovementStarted() {
            root.swipe.close();
        }
    }
    // qmllint enable

    Component {
        id: startPane

        SwipePane {
            actions: root.startActions // qmllint disable
            rowWidth: root.width // qmllint disable
            onDone: root.swipe.close() // qmllint disable
        }
    }
    Component {
        id: endPane

        SwipePane {
            anchors.right: parent ? parent.right : undefined // qmllint disable
            actions: root.endActions // qmllint disable
            rowWidth: root.width // qmllint disable
            onDone: root.swipe.close() // qmllint disable
        }
    }
}
