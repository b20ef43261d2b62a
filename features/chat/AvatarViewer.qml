pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One profile photo over the whole window: zoom by pinch, double-tap or (at a desk) the wheel,
// swipe down or up to close, the name and subtitle on top with share and save, the caller's
// actions below.
Popup {
    id: root

    property string url
    property string name
    property string subtitle
    // [{glyph, label, action}]
    property var actions: []

    // An action's button was pressed; the viewer has closed first.
    signal actionChosen(string action)

    property real dragOffset: 0
    property bool chrome: true
    readonly property real progress: Math.min(1, Math.abs(root.dragOffset) / (0.4 * Math.max(1, root.height)))
    readonly property bool zoomed: photoLayer.zoom > 1.01
    readonly property bool barsShown: root.chrome && root.progress < 0.05
    // The photo's own size once it has loaded, for a transition into or out of it.
    readonly property size photoSize: picture.status === Image.Ready ? Qt.size(picture.implicitWidth, picture.implicitHeight) : Qt.size(0, 0)

    function show() {
        root.dragOffset = 0;
        root.chrome = true;
        photoLayer.zoom = 1;
        photoLayer.panX = 0;
        photoLayer.panY = 0;
        root.open();
    }
    // Double-tap: in at 2.6× keeping the tapped point in place, or back out.
    function toggleZoom(x: real, y: real) {
        zoomAnimation.stop();
        if (root.zoomed) {
            zoomAnimation.toZoom = 1;
            zoomAnimation.toX = 0;
            zoomAnimation.toY = 0;
        } else {
            zoomAnimation.toZoom = 2.6;
            zoomAnimation.toX = -1.6 * x;
            zoomAnimation.toY = -1.6 * y;
        }
        zoomAnimation.start();
    }
    // A pinch or the wheel zooms by factor about the point (x, y), which stays where it is,
    // between 1 and 5 times; back at 1 the photo sits where it started.
    function zoomAbout(x: real, y: real, factor: real) {
        zoomAnimation.stop();
        const before = photoLayer.zoom;
        const after = Math.max(1, Math.min(5, before * factor));
        if (after <= 1.0001) {
            photoLayer.zoom = 1;
            photoLayer.panX = 0;
            photoLayer.panY = 0;
            return;
        }
        photoLayer.panX = x - after / before * (x - photoLayer.panX);
        photoLayer.panY = y - after / before * (y - photoLayer.panY);
        photoLayer.zoom = after;
    }

    objectName: "avatarViewer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motionReduced ? 0 : 260
            easing.type: Easing.OutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.motionReduced ? 0 : 220
            easing.type: Easing.OutQuad
        }
    }
    Overlay.modal: Item {}
    background: Rectangle {
        color: Qt.rgba(0, 0, 0, 1 - 0.85 * root.progress)
    }

    AvatarViewerState {
        id: work
    }

    contentItem: Item {
        id: page

        Item {
            id: photoLayer

            property real zoom: 1
            property real panX: 0
            property real panY: 0

            objectName: "viewerPhotoLayer"
            width: page.width
            height: page.height
            y: root.dragOffset
            scale: 1 - 0.15 * root.progress
            transform: Matrix4x4 {
                matrix: Qt.matrix4x4(photoLayer.zoom, 0, 0, photoLayer.panX, 0, photoLayer.zoom, 0, photoLayer.panY, 0, 0, 1, 0, 0, 0, 0, 1)
            }

            Image {
                id: picture

                objectName: "viewerPhoto"
                anchors.fill: parent
                source: root.opened && root.url.length > 0 ? AuthImage.source(root.url) : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Foto profil " + root.name
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: picture.status === Image.Loading
                running: visible
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                spacing: Theme.spaceS

                KitIcon {
                    Layout.alignment: Qt.AlignHCenter
                    glyph: "broken_image"
                    size: 44
                    tone: Qt.rgba(1, 1, 1, 0.54)
                }
                Label {
                    text: "Foto tidak dapat dimuat"
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                }
            }
        }
        NumberAnimation {
            id: zoomAnimation

            property real toZoom: 1
            property real toX: 0
            property real toY: 0

            target: photoLayer
            property: "zoom"
            to: zoomAnimation.toZoom
            duration: Theme.motionReduced ? 0 : 220
            easing.type: Easing.OutCubic
            onStarted: {
                panXAnimation.start();
                panYAnimation.start();
            }
        }
        NumberAnimation {
            id: panXAnimation

            target: photoLayer
            property: "panX"
            to: zoomAnimation.toX
            duration: zoomAnimation.duration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: panYAnimation

            target: photoLayer
            property: "panY"
            to: zoomAnimation.toY
            duration: zoomAnimation.duration
            easing.type: Easing.OutCubic
        }
        TapHandler {
            onTapped: root.chrome = !root.chrome
            onDoubleTapped: eventPoint => root.toggleZoom(eventPoint.position.x, eventPoint.position.y)
        }
        WheelHandler {
            id: wheel

            onWheel: event => root.zoomAbout(wheel.point.position.x, wheel.point.position.y, Math.pow(1.2, event.angleDelta.y / 120))
        }
        PinchHandler {
            id: pinch

            target: null
            property real lastScale: 1
            onActiveChanged: if (active)
                lastScale = 1
            onActiveScaleChanged: {
                root.zoomAbout(pinch.centroid.position.x, pinch.centroid.position.y, pinch.activeScale / pinch.lastScale);
                pinch.lastScale = pinch.activeScale;
            }
        }
        // Panning while zoomed in.
        DragHandler {
            target: null
            enabled: root.zoomed
            maximumPointCount: 1
            property real lastX: 0
            property real lastY: 0
            onActiveChanged: {
                lastX = centroid.position.x;
                lastY = centroid.position.y;
            }
            onCentroidChanged: if (active) {
                photoLayer.panX += centroid.position.x - lastX;
                photoLayer.panY += centroid.position.y - lastY;
                lastX = centroid.position.x;
                lastY = centroid.position.y;
            }
        }
        // Swipe up or down to close, only while not zoomed and with one finger.
        DragHandler {
            id: dismissDrag

            target: null
            enabled: !root.zoomed && !pinch.active
            maximumPointCount: 1
            xAxis.enabled: false
            onTranslationChanged: if (active)
                root.dragOffset = translation.y
            onActiveChanged: if (!active) {
                if (Math.abs(root.dragOffset) > 110 || Math.abs(centroid.velocity.y) > 900)
                    root.close();
                else
                    root.dragOffset = 0;
            }
        }

        AvatarViewerBars {
            anchors.fill: parent
            shown: root.barsShown
            name: root.name
            subtitle: root.subtitle
            busy: work.busy
            actions: root.actions
            onBack: root.close()
            onShare: work.share(root.url, root.name)
            onSave: work.save(root.url, root.name)
            onActionChosen: action => {
                root.close();
                root.actionChosen(action);
            }
        }
    }
}
