import QtQuick
import QtQuick.Templates as T
import Velto.Widgets

// The keyboard focus ring of the whole window: an outline in the theme's focus colour around the
// control that took the focus from the keyboard (text fields show their own focused border). It
// moves into that control, so it follows it while it scrolls or animates.
Rectangle {
    id: root

    // The window's focused item.
    required property Item focusItem

    // Every control derives from the template type; the styled "Control" type is one QML file
    // that buttons and fields of the style do not derive from, so a cast to it gives null.
    readonly property T.Control control: root.focusItem as T.Control
    readonly property real gap: Theme.sizeFocusRing + 1

    parent: root.control !== null && root.control.visualFocus ? root.control : null
    visible: root.parent !== null
    x: -root.gap
    y: -root.gap
    width: root.control !== null ? root.control.width + 2 * root.gap : 0
    height: root.control !== null ? root.control.height + 2 * root.gap : 0
    z: 1000
    radius: Theme.radiusControl + root.gap
    color: Theme.transparent
    border.width: Theme.sizeFocusRing
    border.color: Theme.focusRing
    Accessible.ignored: true
}
