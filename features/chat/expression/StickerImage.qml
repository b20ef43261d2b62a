import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Chat

// A sticker, GIF or pack picture, taken from the sticker file cache so that one seen before is
// not downloaded again, and decoded at the size shown. Pictures the cache cannot give are loaded
// straight from their address; one that cannot be loaded at all shows the broken picture, and so
// does one the cache fetched but refused (too large, or no picture): its address is not asked
// again, and the image never meets bytes it cannot decode.
Item {
    id: root

    property string url
    property int fillMode: Image.PreserveAspectFit
    // Animated stickers and GIFs play; still pictures are decoded at the size shown.
    property bool animated: false
    // Where the picture is read from: the cached file, or the address itself once the cache
    // failed.
    property url shown: ""
    property bool waiting: false
    // The cache fetched the picture and found it unusable.
    property bool refused: false
    // The screen's pixels per logical pixel: the picture is decoded at the width it takes there.
    property real pixelRatio: Screen.devicePixelRatio
    readonly property int decodeWidth: Math.min(512, Math.max(64, Math.round(root.width * root.pixelRatio)))
    readonly property bool broken: root.url === "" || root.refused || (root.animated ? movie.status === Image.Error : still.status === Image.Error)

    function lookUp() {
        root.refused = false;
        if (root.url === "") {
            root.shown = "";
            root.waiting = false;
            return;
        }
        // Waiting is set before asking: an address the cache refuses is failed at once, from
        // inside fileFor, and that answer must find the view already waiting for it.
        root.waiting = true;
        const file = StickerFileCache.fileFor(root.url);
        if (file !== "") {
            root.waiting = false;
            root.shown = file;
        }
    }

    onUrlChanged: root.lookUp()
    Component.onCompleted: root.lookUp()

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onReady(address: string, file: url) {
            if (root.waiting && address === root.url) {
                root.waiting = false;
                root.shown = file;
            }
        }

        function onUnusable(address: string) {
            if (root.waiting && address === root.url) {
                root.waiting = false;
                root.shown = "";
                root.refused = true;
            }
        }

        function onFailed(address: string) {
            if (root.waiting && address === root.url) {
                root.waiting = false;
                // A still picture is read through the signed-in image loader, which reads no
                // more of an answer than its limit.
                root.shown = !root.animated && /^https?:\/\//.test(root.url) ? AuthImage.source(root.url) : root.url;
            }
        }

        target: StickerFileCache
    }
    // qmllint enable
    Rectangle {
        anchors.fill: parent
        visible: root.waiting
        radius: 12
        color: VeltoColors.paper2
    }
    Image {
        id: still

        anchors.fill: parent
        visible: !root.animated && !root.broken
        source: root.animated ? "" : root.shown
        // The Qt 6.4 linter does not know the size type.
        sourceSize: Qt.size(root.decodeWidth, 0) // qmllint disable
        fillMode: root.fillMode
        asynchronous: true
    }
    AnimatedImage {
        id: movie

        objectName: "stickerMovie"
        anchors.fill: parent
        visible: root.animated && !root.broken
        source: root.animated ? root.shown : ""
        fillMode: root.fillMode
        asynchronous: true
        // A kept animation holds every frame in memory, which for a long or large one from outside
        // runs to gigabytes. From the cached file the frames are read again as they play; only
        // a picture read straight from its address (the cache failed) is kept, since a network
        // answer can be played only once otherwise.
        cache: !String(root.shown).startsWith("file:")
    }
    KitIcon {
        anchors.centerIn: parent
        visible: root.broken && !root.waiting
        glyph: "broken_image"
        tone: VeltoColors.faint
    }
}
