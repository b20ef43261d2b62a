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
    // The first and last rows of a rounded card round their fill's corners to the card's, which
    // would otherwise show square over the card's rounded ones.
    property real topRadius: 0
    property real bottomRadius: 0
    default property alias content: holder.data

    padding: 0
    swipe.enabled: root.startActions.length > 0 || root.endActions.length > 0
    swipe.left: root.startActions.length > 0 ? startPane : null
    swipe.right: root.endActions.length > 0 ? endPane : null
    background: Rectangle {
        readonly property real squareHeight: Math.min(height / 2, radius)

        radius: Math.max(root.topRadius, root.bottomRadius)
        color: root.fill !== undefined ? root.fill : Theme.transparent

        // The end that is not rounded is squared off again.
        Rectangle {
            visible: parent.radius > 0 && root.topRadius === 0
            width: parent.width
            height: parent.squareHeight
            color: parent.color
        }
        Rectangle {
            visible: parent.radius > 0 && root.bottomRadius === 0
            y: parent.height - height
            width: parent.width
            height: parent.squareHeight
            color: parent.color
        }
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
