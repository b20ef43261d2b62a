import QtQuick
import QtQuick.Controls
import Velto.Core

// A chat page shown above the whole window (over the shell's navigation), as the chat's own
// settings pages are; it closes with its page's back button or Escape.
Popup {
    id: root

    // Shows the page made from component.
    function show(component: Component) {
        loader.sourceComponent = component;
        root.open();
    }

    objectName: "chatFullPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: loader.sourceComponent = null

    background: Rectangle {
        color: VeltoColors.paper
    }
    contentItem: Loader {
        id: loader

        focus: true
    }
}
