import QtQuick
import QtQuick.Controls
import Velto.Chat
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the rect type, easing groups nor members of maps handed
// over from C++.
// qmllint disable

// The full-screen photo viewer of a person: the photo grows out of the avatar that opened it
// and shrinks back into it when the viewer closes (at once with reduced motion).
AvatarViewer {
    id: root

    // The avatar the viewer was opened from.
    property Item origin: null

    // Shows the photo described by shown (from the screen's state) out of the avatar origin.
    function showFrom(origin: Item, shown: var) {
        root.origin = origin;
        root.url = shown.url;
        root.name = shown.name;
        root.subtitle = shown.subtitle;
        root.actions = shown.actions;
        root.show();
        root.fly(true);
    }
    // The box the photo is fitted into in the viewer: the window, shrunk and moved with a
    // swipe that is closing it.
    function photoBounds(): rect {
        const s = 1 - 0.15 * root.progress;
        return Qt.rect(root.width * (1 - s) / 2, root.height * (1 - s) / 2 + root.dragOffset, root.width * s, root.height * s);
    }
    function fly(out: bool) {
        const overlay = root.parent;
        if (!overlay || !root.origin || !root.origin.visible || Theme.motionReduced)
            return;
        const at = root.origin.mapToItem(overlay, 0, 0);
        const avatar = Qt.rect(at.x, at.y, root.origin.width, root.origin.height);
        flightComponent.createObject(overlay, {
                "from": out ? avatar : root.photoBounds(),
                "to": out ? root.photoBounds() : avatar,
                "fromPhoto": !out,
                "toPhoto": out,
                "photoSize": root.photoSize,
                "target": out ? null : root.origin,
                "source": root.origin.source,
                "initials": root.origin.initials,
                "hidden": [root.origin]
            });
    }

    onAboutToHide: root.fly(false)

    Component {
        id: flightComponent

        AvatarFlight {
        }
    }
}
