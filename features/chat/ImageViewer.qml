pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types nor Qt enums.
// qmllint disable

// A photo of the conversation over the whole window, on black: fitted to the page at first,
// zoomed by wheel, pinch or double click up to four times the size at which it covers the
// page, and dragged around while zoomed. Share and open hand the file on.
Popup {
    id: root

    required property ConversationScreenState conv
    property string url
    property string title
    property string fileName

    // Fitted is 1; the image covers the page at coverZoom.
    readonly property real coverZoom: {
        if (picture.implicitWidth <= 0 || picture.implicitHeight <= 0 || page.width <= 0 || page.height <= 0)
            return 1;
        const sx = page.width / picture.implicitWidth;
        const sy = page.height / picture.implicitHeight;
        return Math.max(sx, sy) / Math.min(sx, sy);
    }
    readonly property real maxZoom: 4 * root.coverZoom
    readonly property alias zoom: photoLayer.zoom
    // The thumbnail's place in the window the photo flies in from; empty: no fly-in.
    property rect flyFrom
    // 0 at the thumbnail, 1 in place.
    property real fly: 1

    function show(url: string, title: string, fileName: string, from: rect) {
        root.url = url;
        root.title = title;
        root.fileName = fileName;
        photoLayer.zoom = 1;
        photoLayer.panX = 0;
        photoLayer.panY = 0;
        flyIn.stop();
        root.flyFrom = from && from.width > 0 && !Motion.reduced ? from : Qt.rect(0, 0, 0, 0);
        root.fly = 1;
        root.open();
        root.startFly();
    }
    // Runs once the photo's size is known (at once when it is cached).
    function startFly() {
        if (picture.status === Image.Error)
            root.flyFrom = Qt.rect(0, 0, 0, 0);
        if (root.flyFrom.width <= 0 || picture.status !== Image.Ready || !root.opened)
            return;
        const pos = page.mapToItem(null, (page.width - picture.paintedWidth) / 2, (page.height - picture.paintedHeight) / 2);
        const scale = Math.min(root.flyFrom.width / Math.max(1, picture.paintedWidth), root.flyFrom.height / Math.max(1, picture.paintedHeight));
        flyMove.startScale = scale;
        flyMove.startX = root.flyFrom.x + root.flyFrom.width / 2 - (pos.x + picture.paintedWidth / 2);
        flyMove.startY = root.flyFrom.y + root.flyFrom.height / 2 - (pos.y + picture.paintedHeight / 2);
        root.flyFrom = Qt.rect(0, 0, 0, 0);
        flyIn.start();
    }
    // Zooms about a point of the page, keeping that point where it is; the photo never leaves
    // a gap it could fill.
    function zoomAt(target: real, x: real, y: real) {
        const z = Math.max(1, Math.min(root.maxZoom, target));
        const cx = x - page.width / 2;
        const cy = y - page.height / 2;
        const k = z / photoLayer.zoom;
        photoLayer.zoom = z;
        root.panTo(cx - (cx - photoLayer.panX) * k, cy - (cy - photoLayer.panY) * k);
    }
    function panTo(x: real, y: real) {
        const fitScale = Math.min(page.width / Math.max(1, picture.implicitWidth), page.height / Math.max(1, picture.implicitHeight));
        const w = picture.implicitWidth * fitScale * photoLayer.zoom;
        const h = picture.implicitHeight * fitScale * photoLayer.zoom;
        const limitX = Math.max(0, (w - page.width) / 2);
        const limitY = Math.max(0, (h - page.height) / 2);
        photoLayer.panX = Math.max(-limitX, Math.min(limitX, x));
        photoLayer.panY = Math.max(-limitY, Math.min(limitY, y));
    }

    objectName: "imageViewer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Item {}
    onOpened: root.startFly()
    background: Rectangle {
        color: Theme.cropBackground
    }

    NumberAnimation {
        id: flyIn

        target: root
        property: "fly"
        from: 0
        to: 1
        duration: 260
        easing.type: Easing.OutCubic
    }

    contentItem: ColumnLayout {
        spacing: 0

        // The dark title bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            color: Theme.cropBackground
            z: 1

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceS
                spacing: Theme.spaceXs

                KitToolButton {
                    objectName: "imageViewerBack"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    Material.foreground: Theme.textOnDark
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: root.close()
                }
                Label {
                    objectName: "imageViewerTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textOnDark
                    font.pointSize: Theme.titleMediumBold.pointSize
                    font.weight: Font.DemiBold
                }
                KitToolButton {
                    objectName: "imageViewerShare"
                    font.family: Theme.iconFamily
                    text: "share"
                    Material.foreground: Theme.textOnDark
                    ToolTip.visible: hovered
                    ToolTip.text: "Bagikan"
                    Accessible.name: "Bagikan"
                    onClicked: root.conv.openRemoteFile(root.url, root.fileName, true)
                }
                KitToolButton {
                    objectName: "imageViewerOpen"
                    font.family: Theme.iconFamily
                    text: "open_in_new"
                    Material.foreground: Theme.textOnDark
                    ToolTip.visible: hovered
                    ToolTip.text: "Buka dengan aplikasi lain"
                    Accessible.name: "Buka dengan aplikasi lain"
                    onClicked: root.conv.openRemoteFile(root.url, root.fileName, false)
                }
            }
        }
        Item {
            id: page

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Item {
                id: photoLayer

                property real zoom: 1
                property real panX: 0
                property real panY: 0

                width: page.width
                height: page.height
                transform: [
                    Matrix4x4 {
                        // Scales about the page's centre, then moves by the pan.
                        matrix: Qt.matrix4x4(photoLayer.zoom, 0, 0, photoLayer.panX + (1 - photoLayer.zoom) * page.width / 2, 0, photoLayer.zoom, 0, photoLayer.panY + (1 - photoLayer.zoom) * page.height / 2, 0, 0, 1, 0, 0, 0, 0, 1)
                    },
                    Matrix4x4 {
                        id: flyMove

                        property real startScale: 1
                        property real startX: 0
                        property real startY: 0
                        readonly property real k: flyMove.startScale + (1 - flyMove.startScale) * root.fly

                        // From the thumbnail's place and size to the fitted photo.
                        matrix: Qt.matrix4x4(flyMove.k, 0, 0, (1 - root.fly) * flyMove.startX + (1 - flyMove.k) * page.width / 2, 0, flyMove.k, 0, (1 - root.fly) * flyMove.startY + (1 - flyMove.k) * page.height / 2, 0, 0, 1, 0, 0, 0, 0, 1)
                    }
                ]

                Image {
                    id: picture

                    objectName: "imageViewerPhoto"
                    anchors.fill: parent
                    // Through the token path: the bearer goes only to our own server.
                    source: root.opened && root.url.length > 0 ? AuthImage.source(root.url) : ""
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    mipmap: true
                    onStatusChanged: root.startFly()
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Foto dari " + root.title
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: picture.status === Image.Loading
                running: visible
                Material.accent: Theme.textOnDark
            }
            ColumnLayout {
                objectName: "imageViewerError"
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                spacing: Theme.spaceS

                KitIcon {
                    Layout.alignment: Qt.AlignHCenter
                    glyph: "broken_image"
                    size: 40
                    tone: Theme.fade(Theme.cropInk, 0.54)
                }
                Label {
                    text: "Gambar tidak bisa dimuat"
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                }
            }
            WheelHandler {
                target: null
                onWheel: event => root.zoomAt(photoLayer.zoom * Math.pow(1.0015, event.angleDelta.y), event.x, event.y)
            }
            TapHandler {
                onDoubleTapped: eventPoint => root.zoomAt(photoLayer.zoom > 1.01 ? 1 : Math.min(root.maxZoom, 2.5 * root.coverZoom), eventPoint.position.x, eventPoint.position.y)
            }
            PinchHandler {
                id: pinch

                property real startZoom: 1

                target: null
                onActiveChanged: if (active)
                    startZoom = photoLayer.zoom
                onActiveScaleChanged: root.zoomAt(pinch.startZoom * pinch.activeScale, pinch.centroid.position.x, pinch.centroid.position.y)
            }
            DragHandler {
                property real lastX: 0
                property real lastY: 0

                target: null
                enabled: photoLayer.zoom > 1.01
                maximumPointCount: 1
                onActiveChanged: {
                    lastX = centroid.position.x;
                    lastY = centroid.position.y;
                }
                onCentroidChanged: if (active) {
                    root.panTo(photoLayer.panX + centroid.position.x - lastX, photoLayer.panY + centroid.position.y - lastY);
                    lastX = centroid.position.x;
                    lastY = centroid.position.y;
                }
            }
        }
    }
}
