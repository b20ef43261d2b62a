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

    FocusRing {
        focusItem: root.activeFocusItem
    }

    Loader {
        objectName: "appRootContent"
        anchors.fill: parent
        // The loaded content takes the window's keyboard focus.
        focus: true
        sourceComponent: StartupSequence.rootMounted ? application : StartupSequence.splashShown ? splash : null
    }

    Component {
        id: splash

        BootSplash {}
    }

    Component {
        id: application

        VeltoOneApp {}
    }
}
