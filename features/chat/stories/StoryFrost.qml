import QtQuick
import Qt5Compat.GraphicalEffects

// The Qt 6.4 linter resolves neither the GraphicsInfo attached type nor its enums.
// qmllint disable

// Frosted glass: the part of `behind` that lies under this item, blurred with a Gaussian of
// `sigma`, cut to the rounded shape and tinted. `behind` must not contain this item (it would
// show itself). Large blurs run on a smaller copy, since only their softness shows. The software
// scene graph has no shaders: there the tint is drawn alone.
Item {
    id: root

    property Item behind: null
    property real sigma: 10
    property real radius: 0
    property color tint: "transparent"
    // Hide `behind` itself, when this item is the only thing that shows it.
    property bool hideBehind: false

    readonly property bool canBlur: root.behind !== null && GraphicsInfo.api !== GraphicsInfo.Software && root.width > 0 && root.height > 0
    // Every step of the shrunken copy stands for `shrink` pixels.
    readonly property int shrink: Math.max(1, Math.round(root.sigma / 5))
    readonly property real deviation: root.sigma / root.shrink
    readonly property rect area: root.placeIn(root.behind)

    // Where this item lies in `target`. Reading the geometry of every item up the tree makes the
    // binding follow any of them moving.
    function placeIn(target) {
        if (!target)
            return Qt.rect(0, 0, 0, 0);
        for (let item = root; item; item = item.parent)
            void (item.x + item.y + item.width + item.height + item.scale + item.rotation);
        void (target.width + target.height);
        return root.mapToItem(target, 0, 0, root.width, root.height);
    }

    ShaderEffectSource {
        id: grab

        visible: false
        live: true
        sourceItem: root.canBlur ? root.behind : null
        hideSource: root.hideBehind
        sourceRect: root.area
        width: Math.ceil(root.width / root.shrink)
        height: Math.ceil(root.height / root.shrink)
        textureSize: Qt.size(grab.width, grab.height)
    }
    Item {
        id: frosted

        visible: false
        width: root.width
        height: root.height

        GaussianBlur {
            width: grab.width
            height: grab.height
            scale: root.shrink
            transformOrigin: Item.TopLeft
            source: grab
            deviation: root.deviation
            radius: Math.ceil(2 * root.deviation)
            samples: 2 * Math.ceil(2 * root.deviation) + 1
        }
    }
    Rectangle {
        id: shape

        anchors.fill: parent
        visible: false
        radius: root.radius
    }
    OpacityMask {
        anchors.fill: parent
        visible: root.canBlur
        source: frosted
        maskSource: shape
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.tint
    }
}
