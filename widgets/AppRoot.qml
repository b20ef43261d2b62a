import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core
import Velto.Widgets

// The program's main window: shows nothing until start-up asks for the boot splash, then the
// splash, then the application root in its place.
ApplicationWindow {
    id: root

    objectName: "appRoot"
    title: "Velto Duz"
    width: Theme.windowWidth
    height: Theme.windowHeight
    visible: true
    // The Material style in the theme's colours, once for every control of the window.
    font: Theme.windowFont
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    Material.primary: Theme.primary
    Material.background: VeltoColors.paper
    Material.foreground: VeltoColors.text
    // Until the root mounts, the window is the splash's ground: its first frame shows that alone.
    color: StartupSequence.rootMounted ? Material.backgroundColor
                                       : Theme.splashGround(StartupSequence.systemDark)

    FocusRing {
        focusItem: root.activeFocusItem
    }
    ScrimDimmers {}

    // Made as the splash is asked for, before the window shows: the window's first frame is the
    // splash's, and start-up lets it be drawn before the root is made. Named by address, so that
    // the window is made without compiling the splash.
    Loader {
        objectName: "appRootSplash"
        anchors.fill: parent
        active: StartupSequence.splashShown
        source: "BootSplash.qml"
    }

    // Named by address, not by type: the window (and with it the splash) is made without first
    // compiling every view below the application root. Those compile on the engine's loader
    // thread while the splash shows (warmRoot), so the root mounts from the compiled type.
    Loader {
        objectName: "appRootContent"
        anchors.fill: parent
        // The loaded content takes the window's keyboard focus.
        focus: true
        active: StartupSequence.rootMounted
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
