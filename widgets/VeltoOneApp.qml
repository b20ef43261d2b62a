import QtQuick
import Velto.Core
import Velto.Widgets

// The application root, mounted once the router exists: the router's pages inside the desktop
// frame and the app lock's gate (which an active call keeps away), the root message host and the
// window-wide shortcuts.
FocusScope {
    id: root

    // The tour has been opened in this run.
    property bool tourAsked: false

    objectName: "veltoOneApp"
    focus: true

    // Escape comes last: a focused field or an open popup handles it first.
    Keys.onEscapePressed: event => {
        event.accepted = VeltoOneAppState.back();
    }

    // Alt+Left, the back key and the mouse's back button, and Escape while a sheet or viewer is
    // open over the page: the top-most layer first, one at a time.
    BackLayers {
        id: backLayers

        objectName: "backLayers"
    }

    // The lock covers the whole window, the sidebar included, so nothing is reachable while
    // locked.
    LockGate {
        objectName: "appLayers"
        anchors.fill: parent
        locked: VeltoOneAppState.covered

        DesktopFrame {
            id: frame

            anchors.fill: parent
            router: VeltoOneAppState.router
            signedIn: VeltoOneAppState.signedIn
            content: RouterView {
                router: VeltoOneAppState.router
            }
        }
    }

    // The introduction tour, over everything once it is asked for: loaded the first time it opens
    // (named by address, so that the first screen is made without compiling it) and kept, so that
    // it closes with its own motion.
    Loader {
        objectName: "onboardingTourLoader"
        active: root.tourAsked
        source: "OnboardingTourView.qml"
    }

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: OnboardingTour
        enabled: !root.tourAsked

        function onOpenChanged() {
            if (OnboardingTour.open)
                root.tourAsked = true;
        }
    }
    // qmllint enable

    // The camera, over everything while a screen takes a photo or records a video.
    CameraHost {}

    ToastHost {
        id: toasts

        objectName: "rootToasts"
        anchors.fill: parent
        leftInset: frame.areaX
    }

    function showRootToast(text: string, bad: bool, actionLabel: string, actionRoute: string) {
        toasts.hide();
        if (actionLabel.length > 0 && actionRoute.length > 0)
            toasts.show(text, bad, actionLabel, () => VeltoOneAppState.router.push(actionRoute));
        else
            toasts.show(text, bad, "", null);
    }

    Component.onCompleted: {
        VeltoOneAppState.toastRequested.connect(root.showRootToast);
        if (OnboardingTour.open)
            root.tourAsked = true;
    }
    Component.onDestruction: VeltoOneAppState.toastRequested.disconnect(root.showRootToast)

    // Search answers over every sheet, dialog and full-window page of this window (a window
    // shortcut is held back by any of them): they close first, as a way back closes each, and
    // search opens on the page. Keys typed in another window of the program stay there.
    Shortcut {
        objectName: "searchShortcut"
        sequences: ["Ctrl+K", "Meta+K", "Ctrl+Shift+F"]
        context: Qt.ApplicationShortcut // qmllint disable
        autoRepeat: true
        onActivated: {
            if (!root.Window.active || !VeltoOneAppState.signedIn || VeltoOneAppState.covered)
                return;
            backLayers.clearThen(() => VeltoOneAppState.openSearch());
        }
    }
    Shortcut {
        sequence: "F11"
        onActivated: VeltoOneAppState.toggleFullscreen()
    }
    Shortcut {
        sequence: "Ctrl+N"
        onActivated: VeltoOneAppState.openNew()
    }
}
