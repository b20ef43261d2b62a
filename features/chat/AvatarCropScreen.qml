import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Atur foto profil": the picked picture in a square with a round guide; dragging moves it,
// pinching or the wheel zooms it (one to six times the covering size), "Simpan" keeps what the
// square shows.
Rectangle {
    id: root

    // The picked picture's local path.
    property string path

    // Left without saving.
    signal closeRequested
    // The framed square was saved to path.
    signal cropped(string path)

    readonly property real side: Math.max(0, root.width - 32)

    objectName: "avatarCropScreen"
    color: Theme.nearBlack

    AvatarCropScreenState {
        id: crop

        objectName: "cropState"
        path: root.path
        onFinished: file => root.cropped(file)
    }
    Keys.onEscapePressed: root.closeRequested()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            Layout.leftMargin: Theme.spaceXs
            Layout.rightMargin: Theme.spaceL

            KitToolButton {
                objectName: "cropBack"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIcon
                text: Theme.iconBack
                Material.foreground: Theme.textOnDark
                ToolTip.visible: hovered
                ToolTip.text: "Kembali"
                Accessible.name: "Kembali"
                onClicked: root.closeRequested()
            }
            Label {
                objectName: "cropTitle"
                Layout.fillWidth: true
                text: "Atur foto profil"
                textFormat: Text.PlainText
                color: Theme.textOnDark
                font.pointSize: Theme.appBarTitle.pointSize
                font.weight: Font.Bold
                Accessible.role: Accessible.Heading
            }
            KitToolButton {
                objectName: "cropSave"
                visible: !crop.busy
                text: "Simpan"
                font.weight: Font.Bold
                font.capitalization: Font.MixedCase
                Material.foreground: VeltoColors.kraft
                onClicked: crop.done(view.contentX / view.contentWidth, view.contentY / view.contentHeight, view.width / view.contentWidth)
            }
            BusyIndicator {
                visible: crop.busy
                running: crop.busy
                implicitWidth: Theme.sizeSpinnerSmall
                implicitHeight: Theme.sizeSpinnerSmall
                Material.accent: Theme.textOnDark
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: square

                anchors.centerIn: parent
                width: Math.min(root.side, parent.height - 16)
                height: width
                clip: true

                Flickable {
                    id: view

                    // The zoom over the covering size, one to six.
                    property real zoom: 1
                    function zoomTo(next: real, cx: real, cy: real) {
                        const z = Math.max(1, Math.min(6, next));
                        view.resizeContent(square.width * z, square.height * z, Qt.point(cx, cy));
                        view.zoom = z;
                        view.returnToBounds();
                    }

                    anchors.fill: parent
                    contentWidth: square.width * view.zoom
                    contentHeight: square.height * view.zoom
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: view.zoom > 1

                    Image {
                        width: view.contentWidth
                        height: view.contentHeight
                        source: crop.source
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        smooth: true
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Foto yang akan dipotong"
                    }
                    PinchHandler {
                        id: pinch

                        property real startZoom: 1

                        target: null
                        onActiveChanged: if (pinch.active)
                            pinch.startZoom = view.zoom
                        onActiveScaleChanged: view.zoomTo(pinch.startZoom * pinch.activeScale, pinch.centroid.position.x, pinch.centroid.position.y)
                    }
                    WheelHandler {
                        onWheel: event => view.zoomTo(view.zoom * Math.pow(1.1, event.angleDelta.y / 120), event.x, event.y)
                    }
                }
                ChatCircleMask {
                    anchors.fill: parent
                }
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            Layout.topMargin: Theme.spaceM
            text: "Geser dan cubit untuk mengatur posisi foto"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textOnDarkMuted
        }
    }
}
