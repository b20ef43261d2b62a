import QtQuick
import QtQuick.Controls
import Velto.Core

// Full pages opened over the management screen (the employee detail, the employee form), one
// above the other; closing the last one closes the overlay.
Popup {
    id: root

    readonly property int depth: stack.depth

    // Opens page (a component) with its properties on top; returns the page.
    function show(page: Component, properties: var): var {
        const item = stack.depth === 0 ? stack.push(page, properties, StackView.Immediate) : stack.push(page, properties);
        root.open();
        return item;
    }
    // Closes the page on top.
    function dismiss() {
        if (stack.depth <= 1) {
            root.close();
            stack.clear(StackView.Immediate);
        } else {
            stack.pop();
        }
    }

    objectName: "pageOverlay"
    parent: Overlay.overlay
    // The overlay holds the keyboard while it is open, and takes it back when a sheet opened over
    // one of its pages closes: Escape then still reaches the page.
    focus: true
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: VeltoColors.paper
    }
    contentItem: StackView { // qmllint disable
        id: stack

        objectName: "pageStack"
        focus: true
        // Escape leaves the page on top as its back arrow does, wherever the focus stands in it
        // (a page's leave() gives its opener the result of leaving it so).
        Keys.onEscapePressed: event => {
            const page = stack.currentItem;
            if (page && typeof page.leave === "function") { // qmllint disable
                event.accepted = true;
                page.leave(); // qmllint disable
            }
        }
    }
}
