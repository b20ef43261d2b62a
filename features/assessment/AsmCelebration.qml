import QtQuick

// qmllint disable

// The engagement celebration overlay over the page, loaded on first use: celebrate(entries, tag)
// shows the entries (from celebrateAsmBadges) and closed(tag) reports its end, also when the
// program has no overlay to show. An empty list shows nothing and closes at once.
Loader {
    id: root

    property var tag: null
    property var pending: []

    signal closed(var tag)

    function celebrate(entries, tag) {
        root.tag = tag;
        if (!entries || entries.length === 0) {
            root.closed(tag);
            return;
        }
        root.pending = entries;
        if (root.status === Loader.Ready)
            root.item.celebrate(entries, false);
        else
            root.active = true;
    }

    active: false
    source: "qrc:/qt/qml/Velto/Engagement/CelebrationOverlay.qml"
    onLoaded: root.item.celebrate(root.pending, false)
    onStatusChanged: {
        if (root.status === Loader.Error)
            root.closed(root.tag);
    }

    Connections {
        target: root.item
        ignoreUnknownSignals: true

        function onFinished() {
            root.closed(root.tag);
        }
    }
}
