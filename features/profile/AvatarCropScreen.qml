import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Atur foto profil": a full-window page over everything; cropped carries the 720 × 720 JPEG
// when "Pakai" finishes; any other way of closing gives nothing.
Popup {
    id: root

    signal cropped(var jpeg)

    // Opens the page on a photo's encoded bytes.
    function openWith(bytes) {
        crop.source = bytes;
        root.open();
    }

    objectName: "avatarCropScreen"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: viewport.forceActiveFocus()
    // The photo is released with the page.
    onClosed: crop.source = ""

    AvatarCropState {
        id: crop

        objectName: "avatarCropState"
        onFinished: jpeg => {
            root.close();
            root.cropped(jpeg);
        }
        onFailed: text => VeltoOneAppState.showToast(text)
    }

    background: Rectangle {
        color: Theme.cropBackground
    }
    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeTap + Theme.spaceM
            Layout.leftMargin: Theme.spaceXs
            Layout.rightMargin: Theme.spaceS
            spacing: Theme.spaceXs

            KitToolButton {
                objectName: "avatarCropClose"
                contentItem: KitIcon {
                    glyph: Theme.iconClose
                    tone: Theme.cropInk
                }
                ToolTip.visible: hovered
                ToolTip.text: "Tutup"
                Accessible.name: "Tutup"
                onClicked: root.close()
            }
            Label {
                Layout.fillWidth: true
                text: "Atur foto profil"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.cropInk
                font: Theme.appBarTitle
                Accessible.role: Accessible.Heading
            }
            KitToolButton {
                objectName: "avatarCropRotate"
                enabled: crop.hasImage && !crop.busy
                opacity: enabled ? 1 : 0.4
                contentItem: KitIcon {
                    glyph: "rotate_right"
                    tone: Theme.cropInk
                }
                ToolTip.visible: hovered
                ToolTip.text: "Putar"
                Accessible.name: "Putar"
                onClicked: crop.rotate()
            }
            KitToolButton {
                objectName: "avatarCropUse"
                enabled: crop.hasImage && !crop.busy
                opacity: enabled ? 1 : 0.4
                contentItem: Label {
                    text: "Pakai"
                    textFormat: Text.PlainText
                    color: VeltoColors.kraft
                    font: Theme.textButton
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Accessible.name: "Pakai"
                onClicked: crop.done()
            }
        }
        Item {
            id: body

            Layout.fillWidth: true
            Layout.fillHeight: true
            onWidthChanged: crop.layout(width)
            Component.onCompleted: crop.layout(width)

            Column {
                anchors.centerIn: parent
                spacing: Theme.spaceLXl

                Item {
                    id: viewport

                    objectName: "avatarCropViewport"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: crop.side
                    height: crop.side
                    clip: true
                    focus: true
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Pratinjau foto profil"
                    Keys.onLeftPressed: crop.nudge(-Theme.spaceL, 0)
                    Keys.onRightPressed: crop.nudge(Theme.spaceL, 0)
                    Keys.onUpPressed: crop.nudge(0, -Theme.spaceL)
                    Keys.onDownPressed: crop.nudge(0, Theme.spaceL)
                    Keys.onPressed: event => {
                        if (event.text === "+" || event.text === "=") {
                            crop.zoomAt(1.25, crop.side / 2, crop.side / 2);
                            event.accepted = true;
                        } else if (event.text === "-") {
                            crop.zoomAt(0.8, crop.side / 2, crop.side / 2);
                            event.accepted = true;
                        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            crop.done();
                            event.accepted = true;
                        }
                    }

                    AvatarCropView {
                        anchors.fill: parent
                        crop: crop
                        visible: crop.hasImage
                        scrimColor: Theme.cropScrim
                        guideColor: Theme.cropGuide
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: !crop.hasImage
                        running: visible
                        Material.accent: Theme.cropInk
                    }
                    DragHandler {
                        target: null
                        enabled: crop.hasImage
                        maximumPointCount: 1
                        onActiveChanged: {
                            if (active)
                                crop.gestureStart(centroid.pressPosition.x, centroid.pressPosition.y);
                        }
                        onTranslationChanged: {
                            if (active)
                                crop.gestureUpdate(1, centroid.position.x, centroid.position.y);
                        }
                    }
                    PinchHandler {
                        target: null
                        enabled: crop.hasImage
                        onActiveChanged: {
                            if (active)
                                crop.gestureStart(centroid.position.x, centroid.position.y);
                        }
                        onActiveScaleChanged: {
                            if (active)
                                crop.gestureUpdate(activeScale, centroid.position.x, centroid.position.y);
                        }
                    }
                    WheelHandler {
                        target: null
                        enabled: crop.hasImage
                        onWheel: event => crop.zoomAt(Math.pow(2, event.angleDelta.y / 720), point.position.x, point.position.y)
                    }
                    TapHandler {
                        enabled: crop.hasImage
                        onDoubleTapped: crop.doubleTap()
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: viewport.activeFocus
                        color: Theme.transparent
                        border.width: Theme.sizeFocusRing
                        border.color: Theme.focusRing
                    }
                }
                Label {
                    width: Math.max(crop.side, implicitWidth > body.width - 2 * Theme.spaceL ? body.width - 2 * Theme.spaceL : implicitWidth)
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Geser dan cubit untuk mengatur. Ketuk dua kali untuk perbesar."
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                    font: Theme.lockMessage
                }
            }
            BusyIndicator {
                objectName: "avatarCropBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spaceXxl
                width: Theme.sizeSpinner
                height: width
                visible: crop.busy
                running: visible
                Material.accent: Theme.cropInk
            }
        }
    }
}
