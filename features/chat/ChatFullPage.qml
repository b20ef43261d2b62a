import QtQuick
import QtQuick.Controls
import Velto.Core

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// A chat page shown above the whole window (over the shell's navigation), as the chat's own
// settings pages are; it closes with its page's back button (its closeRequested signal) or
// Escape.
Popup {
    id: root

    // The page shown, by its file name.
    property string page

    // The page closed.
    signal pageClosed(string page)

    // Shows the page of the chat module's QML file name ("ChatAppearanceScreen.qml").
    function show(page: string) {
        root.page = page;
        loader.source = Qt.resolvedUrl(page);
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
    onClosed: {
        loader.source = "";
        root.pageClosed(root.page);
    }

    background: Rectangle {
        color: VeltoColors.paper
    }
    contentItem: Loader {
        id: loader

        focus: true
    }
    // Works around the Qt 6.4 linter, which cannot see the loaded page's signal.
    // qmllint disable
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onCloseRequested() {
            root.close();
        }
    }
    // qmllint enable
}
