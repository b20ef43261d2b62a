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
    }
}
