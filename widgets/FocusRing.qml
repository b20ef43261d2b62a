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
    // Drawn just inside the control's edge where an enclosing view clips right at it (a page of
    // a carousel, a row of a list): outside it, the clip would hide the ring.
    readonly property bool inset: root.control !== null && root.clippedAround(root.control)
    readonly property real offset: root.inset ? 0 : root.gap

    // Whether a clipping ancestor would cut a ring drawn around item.
    function clippedAround(item: Item): bool {
        for (let above = item.parent; above !== null; above = above.parent) {
            if (!above.clip)
                continue;
            const ring = item.mapToItem(above, -root.gap, -root.gap, item.width + 2 * root.gap, item.height + 2 * root.gap);
            if (ring.x < 0 || ring.y < 0 || ring.x + ring.width > above.width || ring.y + ring.height > above.height)
                return true;
        }
        return false;
    }

    parent: root.control !== null && root.control.visualFocus ? root.control : null
    visible: root.parent !== null
    x: -root.offset
    y: -root.offset
    width: root.control !== null ? root.control.width + 2 * root.offset : 0
    height: root.control !== null ? root.control.height + 2 * root.offset : 0
    z: 1000
    radius: Theme.radiusControl + root.offset
    color: Theme.transparent
    border.width: Theme.sizeFocusRing
    border.color: Theme.focusRing
    Accessible.ignored: true
}
