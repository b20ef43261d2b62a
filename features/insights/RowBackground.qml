import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velto.Widgets

// A row's background as the style draws an item delegate's (its highlight and its ripple), with
// the ripple made only once the row is first hovered, focused or pressed. At rest the style's
// ripple still holds a clear circle as wide as the row's diagonal, and the software renderer
// paints that circle into a pixmap of its size for every row it syncs, shown or hidden: about
// six megabytes filled for each row of a wide screen before its first frame.
// The ripple reaches the row by id: this Qt's loader refuses a bound component.
// qmllint disable unqualified
Rectangle {
    id: root

    required property ItemDelegate control
    readonly property bool touched: root.control.pressed || (root.control.enabled && (root.control.down || root.control.visualFocus || root.control.hovered))

    implicitHeight: root.control.Material.delegateHeight
    color: root.control.highlighted ? root.control.Material.listHighlightColor : Theme.transparent
    onTouchedChanged: if (root.touched)
        ripple.active = true

    Loader {
        id: ripple

        anchors.fill: parent
        active: false

        sourceComponent: Ripple {
            id: wave

            clip: wave.visible
            pressed: root.control.pressed
            anchor: root.control
            active: wave.enabled && (root.control.down || root.control.visualFocus || root.control.hovered)
            color: root.control.Material.rippleColor
        }
    }
}
