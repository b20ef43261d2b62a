import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Velto.Core
import Velto.Widgets

// What the main window takes from the controls and their style, made as the application root
// mounts and before its content: the Material style in the theme's colours for the whole window,
// the palette's scrim under popups and the keyboard focus ring. The splash before it is plain Qt
// Quick, so the window's first frame does not wait for the controls to load.
Item {
    id: style

    // The window the style is set on: every control and popup in it, the overlay's included, takes
    // its colours from there.
    required property T.ApplicationWindow window

    visible: false

    // Set on the window itself, not on an item in it: a popup takes the style of its window. The
    // window's style exists before the root's content, so every popup of the content finds it when
    // it is made.
    Component.onCompleted: {
        const material = style.window.Material;
        material.theme = Qt.binding(() => Theme.dark ? Material.Dark : Material.Light);
        material.accent = Qt.binding(() => Theme.accent);
        material.primary = Qt.binding(() => Theme.primary);
        material.background = Qt.binding(() => VeltoColors.paper);
        material.foreground = Qt.binding(() => VeltoColors.text);
    }

    ScrimDimmers {}

    FocusRing {
        focusItem: style.window.activeFocusItem
    }
}
