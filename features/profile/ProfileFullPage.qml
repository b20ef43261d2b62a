import QtQuick
import QtQuick.Controls
import Velto.Core

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// A profile page above the whole window (over the shell's navigation); it closes with its
// page's back button (its closeRequested signal) or Escape.
Popup {
    id: root

    // Shows the page of the profile module's QML file name ("ProfileEditScreen.qml").
    function show(page: string) {
        loader.source = Qt.resolvedUrl(page);
        root.open();
    }

    objectName: "profileFullPage"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: loader.source = ""

    background: Rectangle {
        color: VeltoColors.paper
    }
    contentItem: Loader {
        id: loader

        focus: true
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onCloseRequested() {
            root.close();
        }
    }
}
