import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// Hold a tile of a horizontal strip, then move sideways to put it elsewhere: the held tile is
// marked, a bar shows the gap it will land in, and the strip scrolls on at its edges. The press
// is taken under the tiles, so their own buttons keep their taps.
Item {
    id: root

    required property ListView view
    // A tile's width and the gap after it.
    property real tileWidth: 110
    readonly property real step: root.tileWidth + root.view.spacing
    // The tile held and the gap it would land in, -1 when none is held.
    property int from: -1
    property int slot: -1

    signal moved(int from, int to)

    function slotAt(x: real): int {
        return Math.max(0, Math.min(root.view.count, Math.round(x / root.step)));
    }
    function finish() {
        root.from = -1;
        root.slot = -1;
    }

    parent: root.view.contentItem
    z: 10
    width: Math.max(root.view.contentWidth, root.view.width)
    height: root.view.height

    MouseArea {
        id: hold

        parent: root.view.contentItem
        z: -1
        width: root.width
        height: root.height
        enabled: root.enabled
        pressAndHoldInterval: 350
        preventStealing: root.from >= 0
        onPressAndHold: mouse => {
            const index = root.view.indexAt(mouse.x, mouse.y);
            if (index < 0 || root.view.count < 2)
                return;
            root.from = index;
            root.slot = root.slotAt(mouse.x);
        }
        onPositionChanged: mouse => {
            if (root.from < 0)
                return;
            root.slot = root.slotAt(mouse.x);
            const shown = mouse.x - root.view.contentX;
            const end = Math.max(0, root.view.contentWidth - root.view.width);
            if (shown < 48)
                root.view.contentX = Math.max(0, root.view.contentX - 12);
            else if (shown > root.view.width - 48)
                root.view.contentX = Math.min(end, root.view.contentX + 12);
        }
        onReleased: {
            if (root.from >= 0) {
                const to = SocialUi.reorderTarget(root.from, root.slot, root.view.count);
                if (to !== root.from)
                    root.moved(root.from, to);
            }
            root.finish();
        }
        onCanceled: root.finish()
    }
    Rectangle {
        visible: root.from >= 0
        x: root.from * root.step
        width: root.tileWidth
        height: root.height
        radius: 12
        color: Theme.fade(VeltoColors.paper, 0.45)
        border.width: 2
        border.color: VeltoColors.info
    }
    Rectangle {
        objectName: "stripDropBar"
        visible: root.from >= 0 && root.slot >= 0
        x: root.slot * root.step - root.view.spacing / 2 - width / 2
        width: 4
        height: root.height
        radius: 2
        color: VeltoColors.info
    }
}
