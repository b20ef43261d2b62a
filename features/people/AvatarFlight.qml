import QtQuick
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the rect type, easing groups nor members of maps handed
// over from C++.
// qmllint disable

// A person's photo on its way from one place to another above the pages (avatar to avatar, or
// to and from the photo viewer) while the avatars it joins are hidden; gone once it lands.
Item {
    id: root

    // Where it starts and, without a target, where it lands: in the coordinates of its parent.
    property rect from
    property rect to
    // The avatar it lands on, followed while it moves, as its page may still be sliding in.
    property Item target: null
    property url source
    property string initials
    // The avatars hidden while it flies, shown again when it lands.
    property var hidden: []
    property real progress: 0
    // The photo is drawn at its larger end's size and scaled, so it is decoded once.
    readonly property real face: Math.max(root.from.width, root.to.width, root.target ? root.target.width : 0, 1)

    function place() {
        let end = root.to;
        if (root.target) {
            const at = root.target.mapToItem(root.parent, 0, 0);
            end = Qt.rect(at.x, at.y, root.target.width, root.target.height);
        }
        const t = root.progress;
        root.x = root.from.x + (end.x - root.from.x) * t;
        root.y = root.from.y + (end.y - root.from.y) * t;
        root.width = root.from.width + (end.width - root.from.width) * t;
        root.height = root.width;
    }
    function land() {
        for (const item of root.hidden) {
            if (item)
                item.opacity = 1;
        }
        root.destroy();
    }

    objectName: "avatarFlight"
    z: 1000
    onProgressChanged: root.place()
    Component.onCompleted: {
        for (const item of root.hidden) {
            if (item)
                item.opacity = 0;
        }
        root.place();
        flight.start();
    }

    AvatarCircle {
        size: root.face
        source: root.source
        initials: root.initials
        transformOrigin: Item.TopLeft
        scale: root.width / root.face
    }
    NumberAnimation {
        id: flight

        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutCubic
        onFinished: root.land()
    }
}
