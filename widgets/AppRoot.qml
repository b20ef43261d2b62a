import QtQuick
import QtQuick.Templates as T
import Velto.Core
import Velto.Widgets

// The program's main window: shows nothing until start-up asks for the boot splash, then the
// splash, then the application root in its place. The window and the splash are plain Qt Quick:
// the controls and their style load with the root (AppWindowStyle), after the splash's frame. The
// window is the controls' application window all the same, whose font every control and popup in
// it inherits.
T.ApplicationWindow {
    id: root

    objectName: "appRoot"
    title: "Velto Duz"
    width: Theme.windowWidth
    height: Theme.windowHeight
    visible: true
    font: Theme.windowFont
    // Until the root mounts, the window is the splash's ground: its first frame shows that alone.
    // Then it is the page's ground, the style's window background.
    color: StartupSequence.rootMounted ? VeltoColors.paper
                                       : Theme.splashGround(StartupSequence.systemDark)

    // Made as the splash is asked for, before the window shows: the window's first frame is the
    // splash's, and start-up lets it be drawn before the root is made. Named by address, so that
    // the window is made without compiling the splash.
    Loader {
        objectName: "appRootSplash"
        anchors.fill: parent
        active: StartupSequence.splashShown
        source: "BootSplash.qml"
    }

    // The window's style, made as the root mounts and before the root's content (which waits for
    // it), so that the content's first frame has the palette's style. Named by address: the window
    // is made without loading the controls.
    Loader {
        id: windowStyle

        objectName: "appRootStyle"
        active: StartupSequence.rootMounted
        Component.onCompleted: windowStyle.setSource("AppWindowStyle.qml", {
                "window": root
            })
    }

    // Named by address, not by type: the window (and with it the splash) is made without first
    // compiling every view below the application root. Those compile on the engine's loader
    // thread while the splash shows (warmRoot), so the root mounts from the compiled type.
    Loader {
        objectName: "appRootContent"
        anchors.fill: parent
        // The loaded content takes the window's keyboard focus.
        focus: true
        active: StartupSequence.rootMounted && windowStyle.status === Loader.Ready
        source: root.rootView
    }

    readonly property url rootView: Qt.resolvedUrl("VeltoOneApp.qml")
    // Kept so that the compiled root stays in the engine's cache until it is mounted.
    property Component warmRoot: null

    // Starts compiling the root on the engine's loader thread. Called by start-up once the window
    // with the splash has been handed over to be shown: the few milliseconds the main thread
    // spends starting the compile then pass while the display server maps the window, instead of
    // before the window is shown at all.
    function warmRootView() {
        if (root.warmRoot === null)
            root.warmRoot = Qt.createComponent(root.rootView, Component.Asynchronous);
    }
}
