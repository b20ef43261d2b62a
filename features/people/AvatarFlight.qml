import QtQuick
import Velto.People
import Velto.Widgets

// The Qt 6.4 linter resolves neither the rect type, easing groups nor members of maps handed
// over from C++.
// qmllint disable

// A person's photo on its way from one place to another above the pages (avatar to avatar, or
// to and from the photo viewer) while the avatars it joins are hidden; gone once it lands. At an
// avatar it is a circle; in the viewer it is the whole photo, so on the way the circle opens
// into the photo's own rectangle.
Item {
    id: root

    // Where it starts and, without a target, where it lands: in the coordinates of its parent.
    property rect from
    property rect to
    // The avatar it lands on, followed while it moves, as its page may still be sliding in.
    property Item target: null
    // An end that is the photo viewer: the photo stands there fitted whole into that rectangle,
    // with square corners.
    property bool fromPhoto: false
    property bool toPhoto: false
    // The photo's own size where the caller knows it; else read from the photo once it loads.
    property size photoSize: Qt.size(0, 0)
    property url source
    property string initials
    // The avatars hidden while it flies, shown again when it lands.
    property var hidden: []
    property real progress: 0
    // 1 for a circle, 0 for square corners.
    property real roundness: 1
    readonly property size knownSize: root.photoSize.width > 0 ? root.photoSize : (photo.status === Image.Ready ? Qt.size(photo.implicitWidth, photo.implicitHeight) : Qt.size(0, 0))
    // The photo is decoded once, at its larger end's size.
    readonly property real face: Math.max(root.from.width, root.from.height, root.to.width, root.to.height, root.target ? root.target.width : 0, 1)

    function place() {
        let end = root.to;
        if (root.target) {
            const at = root.target.mapToItem(root.parent, 0, 0);
            end = Qt.rect(at.x, at.y, root.target.width, root.target.height);
        }
        const a = root.fromPhoto ? AvatarFlights.fitted(root.from, root.knownSize) : root.from;
        const b = root.toPhoto ? AvatarFlights.fitted(end, root.knownSize) : end;
        const t = root.progress;
        root.x = a.x + (b.x - a.x) * t;
        root.y = a.y + (b.y - a.y) * t;
        root.width = a.width + (b.width - a.width) * t;
        root.height = a.height + (b.height - a.height) * t;
        root.roundness = (root.fromPhoto ? 0 : 1) * (1 - t) + (root.toPhoto ? 0 : 1) * t;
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
    onKnownSizeChanged: root.place()
    Component.onCompleted: {
        for (const item of root.hidden) {
            if (item)
                item.opacity = 0;
        }
        root.place();
        flight.start();
    }

    // The initials, or until the photo has been decoded at its larger size, the avatar's own
    // picture: decoded at the avatar's size, it is already in the image cache.
    AvatarCircle {
        id: avatar

        readonly property real avatarSize: Math.max(1, Math.min(root.from.width, root.to.width, root.target ? root.target.width : root.to.width))

        visible: photo.status !== Image.Ready
        x: (root.width - width * scale) / 2
        y: (root.height - height * scale) / 2
        size: avatarSize
        source: root.source
        initials: root.initials
        transformOrigin: Item.TopLeft
        scale: Math.min(root.width, root.height) / avatarSize
    }
    Image {
        id: photo

        visible: false
        // Through the program's image provider, as the avatar loads it: a colleague's photo
        // needs the user's token.
        source: avatar.pictureSource
        asynchronous: true
        sourceSize: Qt.size(root.face, root.face)
    }
    ShaderEffect {
        objectName: "avatarFlightPhoto"

        // The share of the photo the rectangle shows across and down, as an aspect-filling
        // image crops it.
        readonly property real shownAspect: width / Math.max(1, height)
        readonly property real photoAspect: photo.implicitWidth / Math.max(1, photo.implicitHeight)
        property variant source: photo
        property size size: Qt.size(width, height)
        property real radius: root.roundness * Math.min(width, height) / 2
        property size crop: shownAspect > photoAspect ? Qt.size(1, photoAspect / shownAspect) : Qt.size(shownAspect / photoAspect, 1)

        anchors.fill: parent
        visible: photo.status === Image.Ready && GraphicsInfo.api !== GraphicsInfo.Software
        fragmentShader: "shaders/rounded_photo.frag.qsb"
    }
    // The software renderer draws no shaders: the photo flies with square corners there.
    Item {
        objectName: "avatarFlightPlainPhoto"
        anchors.fill: parent
        visible: photo.status === Image.Ready && GraphicsInfo.api === GraphicsInfo.Software
        clip: true

        Image {
            anchors.fill: parent
            source: avatar.pictureSource
            sourceSize: Qt.size(root.face, root.face)
            fillMode: Image.PreserveAspectCrop
        }
    }
    NumberAnimation {
        id: flight

        objectName: "avatarFlightMotion"
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutCubic
        onFinished: root.land()
    }
}
