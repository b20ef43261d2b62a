import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Editor
import Velto.Widgets

// "Posisi cap": the page around the signer's box with the stamp, dragged with one finger,
// pinched and turned with two, or set with the two sliders.
Rectangle {
    id: root

    property var args: ({})

    signal placed(var placement)

    color: VeltoColors.paper

    StampPlacementState {
        id: placing

        objectName: "placementState"
        args: root.args
        canvasWidth: canvas.width
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Posisi cap"
        canGoBack: true
        onBack: root.StackView.view.pop()

        TextLinkButton {
            text: "Standar"
            onClicked: placing.reset()
        }
    }
    BusyIndicator {
        objectName: "placementOpening"
        anchors.centerIn: parent
        visible: placing.phase === "opening"
        running: visible
    }
    CenterErrorView {
        objectName: "placementFailed"
        visible: placing.phase === "failed"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: placing.failure
        canRetry: false
    }
    Flickable {
        id: flick

        visible: placing.phase === "open"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: useBar.top
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        interactive: !stampDrag.active && !stampPinch.active

        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: "Seret cap dengan satu jari; cubit untuk ukuran, putar dengan dua jari. Kebiasaan umum: cap menumpang sekitar sepertiga bagian kiri tanda tangan."
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Rectangle {
                id: canvas

                objectName: "placementCanvas"
                Layout.fillWidth: true
                Layout.preferredHeight: canvas.width * 74.4 / 120
                radius: Theme.radiusControl
                color: VeltoColors.paper2
                clip: true

                Rectangle {
                    x: placing.pageRect.x // qmllint disable
                    y: placing.pageRect.y // qmllint disable
                    width: placing.pageRect.width // qmllint disable
                    height: placing.pageRect.height // qmllint disable
                    color: Theme.qrGround

                    PdfFilePage {
                        id: drawn

                        objectName: "stampPdfPage"
                        anchors.fill: parent
                        path: root.args.pdfPath ?? ""
                        page: placing.pageIndex
                        drawnWidth: Math.min(parent.width * 2, 2480) // qmllint disable
                    }
                }
                // A page that took too long or too much memory to draw is refused alone; said in the
                // middle of the canvas, which shows only a part of the page.
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceM
                    spacing: Theme.spaceXs
                    visible: drawn.status === PdfFilePage.Error

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: "broken_image"
                        tone: VeltoColors.muted
                    }
                    Label {
                        objectName: "stampPdfPageFailed"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Halaman ini tidak dapat ditampilkan."
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                    }
                }
                Rectangle {
                    x: placing.signerRect.x // qmllint disable
                    y: placing.signerRect.y // qmllint disable
                    width: placing.signerRect.width // qmllint disable
                    height: placing.signerRect.height // qmllint disable
                    objectName: "signerBox"
                    color: Theme.transparent
                    radius: Theme.radiusTiny / 2
                    border.width: 1
                    border.color: Theme.fade(VeltoColors.info, 0.6)
                }
                Item {
                    id: stamp

                    objectName: "stampBox"
                    x: placing.stampRect.x // qmllint disable
                    y: placing.stampRect.y // qmllint disable
                    width: placing.stampRect.width // qmllint disable
                    height: placing.stampRect.height // qmllint disable
                    // One millimetre of the page in canvas pixels: the step of the arrow keys.
                    readonly property real keyStep: placing.canvasWidth / 120

                    rotation: placing.rotation
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Cap, seret untuk memindahkan"
                    // At a desk the arrow keys move it as a finger drags it, a millimetre a
                    // press (ten with Shift).
                    Keys.onPressed: event => {
                        const step = stamp.keyStep * ((event.modifiers & Qt.ShiftModifier) ? 10 : 1);
                        let dx = 0;
                        let dy = 0;
                        if (event.key === Qt.Key_Left)
                            dx = -step;
                        else if (event.key === Qt.Key_Right)
                            dx = step;
                        else if (event.key === Qt.Key_Up)
                            dy = -step;
                        else if (event.key === Qt.Key_Down)
                            dy = step;
                        else
                            return;
                        placing.begin();
                        placing.drag(dx, dy);
                        placing.end();
                        event.accepted = true;
                    }

                    Image {
                        id: stampImage

                        anchors.fill: parent
                        source: AuthImage.source(root.args.stampUrl ?? "")
                        fillMode: Image.Stretch
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: stampImage.status !== Image.Ready
                        radius: width / 2
                        color: Theme.transparent
                        border.width: Theme.sizeOutlineStrong
                        border.color: VeltoColors.info
                    }
                    Rectangle {
                        objectName: "stampFocus"
                        anchors.fill: parent
                        anchors.margins: -Theme.sizeFocusRing - 1
                        visible: stamp.activeFocus
                        radius: Theme.radiusTiny
                        color: Theme.transparent
                        border.width: Theme.sizeFocusRing
                        border.color: Theme.focusRing
                    }
                    HoverHandler {
                        cursorShape: stampDrag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor // qmllint disable
                    }
                    TapHandler {
                        // A click gives it the keyboard, so that the arrows move it from there.
                        onTapped: stamp.forceActiveFocus()
                    }
                    DragHandler {
                        id: stampDrag

                        target: null
                        property point last // qmllint disable

                        onActiveChanged: {
                            if (stampDrag.active) {
                                stampDrag.last = stampDrag.centroid.scenePosition; // qmllint disable
                                placing.begin();
                            } else {
                                placing.end();
                            }
                        }
                        onCentroidChanged: {
                            if (!stampDrag.active)
                                return;
                            const now = stampDrag.centroid.scenePosition;
                            placing.drag(now.x - stampDrag.last.x, now.y - stampDrag.last.y);
                            stampDrag.last = now;
                        }
                    }
                    PinchHandler {
                        id: stampPinch

                        target: null
                        onActiveChanged: {
                            if (stampPinch.active)
                                placing.begin();
                            else
                                placing.end();
                        }
                        onActiveScaleChanged: placing.pinch(stampPinch.activeScale, stampPinch.rotation)
                        onRotationChanged: placing.pinch(stampPinch.activeScale, stampPinch.rotation)
                    }
                }
            }
            Label {
                objectName: "sizeLabel"
                text: placing.sizeLabel
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            KitSlider {
                id: sizeSlider

                objectName: "sizeSlider"
                Layout.fillWidth: true
                from: 0.6
                to: 1.4
                stepSize: 0.02
                value: Math.max(0.6, Math.min(1.4, placing.scale))
                Accessible.name: Math.round(placing.scale * 100) + "%"
                onMoved: placing.setScaleValue(value)

                SliderValue {
                    objectName: "sizeSliderValue"
                    slider: sizeSlider
                    text: sizeSlider.Accessible.name
                }
            }
            Label {
                objectName: "rotationLabel"
                text: placing.rotationLabel
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            KitSlider {
                id: rotationSlider

                objectName: "rotationSlider"
                Layout.fillWidth: true
                from: -30
                to: 30
                stepSize: 0.5
                value: Math.max(-30, Math.min(30, placing.rotation))
                Accessible.name: placing.rotation.toFixed(1) + "°"
                onMoved: placing.setRotationValue(value)

                SliderValue {
                    objectName: "rotationSliderValue"
                    slider: rotationSlider
                    text: rotationSlider.Accessible.name
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Pratinjau bertanda \"CONTOH • TIDAK SAH\"; cap asli dibubuhkan Velto Center saat Anda menandatangani. QR verifikasi selalu tercetak di atas tinta cap."
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    BottomActionBar {
        id: useBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: placing.phase === "open"

        AccentButton {
            objectName: "usePlacement"
            width: parent.width
            text: "Gunakan posisi ini"
            glyph: Theme.iconCheck
            onClicked: {
                root.placed(placing.result());
                root.StackView.view.pop();
            }
        }
    }
}
