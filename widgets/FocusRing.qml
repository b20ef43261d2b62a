import QtQuick
import QtQuick.Templates as T
import Velto.Widgets

// The keyboard focus ring of the whole window: an outline in the theme's focus colour around the
// control that took the focus from the keyboard (text fields show their own focused border). It
// moves into that control, so it follows it while it scrolls or animates, and scrolls the views
// around the control so that it shows.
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

    // Scrolls every view around item so that the item and its ring show whole (as far as the
    // view is large enough): the keyboard can reach a control outside the visible part.
    function reveal(item: Item) {
        const margin = root.gap + Theme.spaceS;
        for (let above = item.parent; above !== null; above = above.parent) {
            const view = above as Flickable;
            if (view === null || !view.interactive)
                continue;
            const r = item.mapToItem(view.contentItem, 0, 0, item.width, item.height);
            if (view.contentHeight > view.height) {
                const top = view.originY;
                const bottom = view.originY + view.contentHeight - view.height;
                if (r.y - margin < view.contentY)
                    view.contentY = Math.max(top, r.y - margin);
                else if (r.y + r.height + margin > view.contentY + view.height)
                    view.contentY = Math.min(bottom, Math.max(top, r.y + r.height + margin - view.height));
            }
            if (view.contentWidth > view.width) {
                const left = view.originX;
                const right = view.originX + view.contentWidth - view.width;
                if (r.x - margin < view.contentX)
                    view.contentX = Math.max(left, r.x - margin);
                else if (r.x + r.width + margin > view.contentX + view.width)
                    view.contentX = Math.min(right, Math.max(left, r.x + r.width + margin - view.width));
            }
        }
    }

    // A text field draws its own focused border, so it gets no ring, but one reached with Tab is
    // scrolled into view as a control is. Its focus reason is set as it takes the focus, so it
    // is read once that has settled.
    function revealField(): void {
        const line = root.focusItem as T.TextField;
        const area = root.focusItem as T.TextArea;
        const reason = line !== null ? line.focusReason : (area !== null ? area.focusReason : Qt.OtherFocusReason); // qmllint disable
        if (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason)
            root.reveal(root.focusItem);
    }
    onFocusItemChanged: Qt.callLater(root.revealField)

    parent: root.control !== null && root.control.visualFocus ? root.control : null
    onParentChanged: if (root.parent !== null)
        root.reveal(root.control)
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
