import QtQml
import QtQuick
import QtQuick.Controls
import Velto.Widgets

// A list row that slides sideways to uncover its start or end actions. Rows of one group close
// one another, and an open row closes when its list scrolls. At a desk the row follows a
// pointer drag as it follows a finger, and its actions are also in its right-click menu and
// behind the menu key (or Shift+F10) while it has the keyboard.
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
    // A row whose content has a menu of its own (more than its actions) sets this false: a
    // right click and the menu key then ask for that menu with menuAsked instead of opening the
    // row's, so that one click never opens two menus.
    property bool actionsMenu: true
    default property alias content: holder.data

    // With actionsMenu false: the scene point where the content's menu opens.
    signal menuAsked(point at)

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

    // The start actions, then the end ones: the order they stand in, left to right.
    readonly property var allActions: {
        const all = [];
        for (let i = 0; i < root.startActions.length; ++i)
            all.push(root.startActions[i]);
        for (let i = 0; i < root.endActions.length; ++i)
            all.push(root.endActions[i]);
        return all;
    }
    // The row's actions as a menu opened at the scene point (x, y); made when asked and gone
    // once it has closed, so that a long list carries no menu per row.
    function openMenu(x: real, y: real) {
        if (root.allActions.length === 0)
            return;
        root.swipe.close();
        const menu = menuMaker.createObject(root, {
            "entries": root.allActions.map((action, index) => ({
                        "glyph": action.glyph,
                        "label": action.label,
                        "danger": action.destructive,
                        "action": index
                    }))
        });
        menu.popupAt(x, y);
    }

    // The row's content may be a control of its own that takes every press (a card, a menu
    // row): the row itself then never sees a pointer drag, only a finger's. The row's own
    // handlers still see every press, whoever takes it: a mouse drag sideways uncovers the side
    // it drags towards once it has gone a third of that side's pane (and covers it again when
    // dragged back), a click stays the content's, and a right click opens the row's menu.
    DragHandler {
        id: pointerDrag

        // The extent of the pane a drag of dx would uncover.
        function paneWidth(dx: real): real {
            const count = dx < 0 ? root.endActions.length : root.startActions.length;
            return count > 0 ? root.width * UiKit.swipeExtent(count) : 0;
        }

        enabled: root.swipe.enabled
        target: null
        yAxis.enabled: false
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        acceptedButtons: Qt.LeftButton // qmllint disable
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTranslationChanged: {
            if (!pointerDrag.active)
                return;
            // From an open row a drag starts where the row stands.
            const from = root.swipe.position * pointerDrag.paneWidth(root.swipe.position > 0 ? 1 : -1);
            const dx = from + pointerDrag.translation.x;
            const pane = pointerDrag.paneWidth(dx);
            if (pane > 0 && Math.abs(dx) >= pane / 3) {
                const side = dx < 0 ? SwipeDelegate.Right : SwipeDelegate.Left;
                const open = dx < 0 ? root.swipe.position < -0.99 : root.swipe.position > 0.99;
                if (!open)
                    root.swipe.open(side);
            } else if (root.swipe.position !== 0) {
                root.swipe.close();
            }
        }
    }

    // Right clicks are caught over the content: a content control that takes every button (a
    // card) would keep them from the row's own handlers.
    Item {
        x: holder.x
        y: holder.y
        width: holder.width
        height: holder.height
        z: 2

        TapHandler {
            acceptedButtons: Qt.RightButton // qmllint disable
            onTapped: (point, button) => {
                const at = parent.mapToItem(null, point.position.x, point.position.y);
                if (root.actionsMenu)
                    root.openMenu(at.x, at.y);
                else
                    root.menuAsked(at);
            }
        }
    }

    Keys.onPressed: event => {
        // Return and Enter press the row as Space does.
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true;
            root.clicked();
            return;
        }
        const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        if (!menuKey || (root.actionsMenu && root.allActions.length === 0))
            return;
        event.accepted = true;
        const at = root.mapToItem(null, Theme.spaceL, root.height / 2);
        if (root.actionsMenu)
            root.openMenu(at.x, at.y);
        else
            root.menuAsked(at);
    }
    Component {
        id: menuMaker

        KitMenu {
            objectName: "swipeRowMenu"
            onFinished: value => {
                const action = value !== undefined ? root.allActions[value] : null;
                destroy();
                if (action)
                    action.triggered();
            }
        }
    }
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
