import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core
import Velto.Widgets

// The application root: the router's pages inside the application's layers (the app lock's
// gate, which an active call keeps away), the root message host and the window-wide shortcuts.
FocusScope {
    id: root

    objectName: "veltoOneApp"
    focus: true
    Material.theme: VeltoColors.isDark ? Material.Dark : Material.Light
    Material.accent: VeltoTheme.brandOrange
    Material.background: VeltoColors.paper
    Material.foreground: VeltoColors.text

    // Escape comes last: a focused field or an open popup handles it first.
    Keys.onEscapePressed: event => {
        event.accepted = VeltoOneAppState.back();
    }

    LockGate {
        objectName: "appLayers"
        anchors.fill: parent
        locked: AppLock.locked && !VeltoOneAppState.inCall

        RouterView {
            anchors.fill: parent
            visible: VeltoOneAppState.router !== null
            router: VeltoOneAppState.router
        }
    }

    ToastHost {
        id: toasts

        objectName: "rootToasts"
        anchors.fill: parent
    }

    Connections {
        function onToastRequested(text: string) {
            toasts.hide();
            toasts.show(text, false, "", null);
        }

        target: VeltoOneAppState
    }

    Shortcut {
        sequences: ["Ctrl+K", "Meta+K", "Ctrl+Shift+F"]
        autoRepeat: true
        context: Qt.ApplicationShortcut
        onActivated: VeltoOneAppState.openSearch()
    }
    Shortcut {
        sequence: "F11"
        context: Qt.ApplicationShortcut
        onActivated: VeltoOneAppState.toggleFullscreen()
    }
    Shortcut {
        sequence: "Ctrl+N"
        context: Qt.ApplicationShortcut
        onActivated: VeltoOneAppState.openNew()
    }
}
