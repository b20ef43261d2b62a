import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// Where a scan starts: the camera's picture on black, the capture modes, the gallery and the
// shutter. The pages go on to the review, or back to the review that asked for more.
Rectangle {
    id: root

    property int startMode: 0
    property bool returnPages: false
    readonly property alias state: camera

    signal backRequested
    // The visit ended with pages; camera holds them until they are taken.
    signal finished(var camera)
    signal qrRequested

    objectName: "scanCameraScreen"
    color: Theme.cropBackground
    Component.onCompleted: camera.startIn(root.startMode)
    Component.onDestruction: camera.release()
    // The code scanner above needs the camera for itself.
    StackView.onDeactivated: camera.setCovered(true)
    StackView.onActivating: camera.setCovered(false)

    ScanCameraScreenState {
        id: camera

        objectName: "scanCameraState"
        returnPages: root.returnPages
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: root.finished(camera)
        onQrRequested: root.qrRequested()
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeFilledButton + Theme.spaceS
            spacing: Theme.spaceXs

            IconToolButton {
                objectName: "scanCameraBack"
                Layout.leftMargin: Theme.spaceS
                glyph: "arrow_back"
                tooltip: "Kembali"
                tone: Theme.cropInk
                onClicked: root.backRequested()
            }
            Label {
                Layout.fillWidth: true
                text: camera.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMedium
                color: Theme.cropInk
            }
        }
        Item {
            id: area

            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "scanCameraError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeFormWidth)
                visible: camera.error.length > 0
                horizontalAlignment: Text.AlignHCenter
                text: camera.error
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: Theme.textOnDarkMuted
            }
            VideoOutput {
                id: video

                anchors.fill: parent
                visible: camera.error.length === 0
                fillMode: VideoOutput.PreserveAspectFit
                Component.onCompleted: camera.attach(video)
            }
            Rectangle {
                anchors.fill: video
                visible: video.visible && camera.busy
                color: Theme.cropInk
                opacity: 0.33
            }
            BusyIndicator {
                anchors.centerIn: parent
                running: camera.error.length === 0 && (!camera.ready || camera.busy)
                visible: running
            }
        }
        Label {
            objectName: "scanCameraHint"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceM
            Layout.rightMargin: Theme.spaceM
            horizontalAlignment: Text.AlignHCenter
            text: camera.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.bodyMedium.pixelSize
            font.weight: Font.DemiBold
            color: Theme.cropInk
        }
        Flickable {
            id: chipStrip

            Layout.fillWidth: true
            Layout.preferredHeight: 40
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chips

                x: Math.max(0, (chipStrip.width - width) / 2)
                spacing: Theme.spaceS

                Repeater {
                    model: camera.modes

                    delegate: AbstractButton {
                        id: chip

                        required property var modelData
                        readonly property bool chosen: chip.modelData.mode === camera.mode

                        objectName: "scanMode" + chip.modelData.mode
                        height: 36
                        width: chipLabel.implicitWidth + 2 * Theme.spaceM
                        Accessible.name: chip.modelData.label
                        onClicked: camera.setMode(chip.modelData.mode)

                        background: Rectangle {
                            radius: height / 2
                            color: chip.chosen ? Theme.scanChosen : Theme.scanChip
                            border.width: chip.visualFocus ? Theme.sizeFocusRing : 0
                            border.color: Theme.focusRing
                        }
                        contentItem: Label {
                            id: chipLabel

                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: chip.chosen ? Theme.cropInk : Theme.scanChipInk
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 96
            Layout.bottomMargin: Theme.spaceM
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            IconToolButton {
                objectName: "scanGallery"
                Layout.preferredWidth: 52
                enabled: !camera.busy
                glyph: "photo_library"
                iconSize: Theme.sizeIconLarge
                tooltip: "Impor dari galeri"
                tone: Theme.cropInk
                onClicked: camera.gallery()
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                id: shutter

                objectName: "scanShutter"
                Layout.preferredWidth: 74
                Layout.preferredHeight: 74
                enabled: camera.ready && !camera.busy
                Accessible.name: "Ambil foto"
                onClicked: camera.capture()

                background: Rectangle {
                    radius: width / 2
                    color: Theme.transparent
                    border.width: 4
                    border.color: Theme.cropInk

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 8
                        radius: width / 2
                        color: Theme.cropInk
                        opacity: shutter.enabled ? 1 : 0.35
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                id: done

                objectName: "scanCameraDone"
                Layout.preferredWidth: 52
                Layout.preferredHeight: 64
                visible: camera.pageCount > 0
                Accessible.name: "Selesai, " + camera.pageCount + " halaman"
                onClicked: camera.finish()

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: Theme.cropBackground
                    border.width: 2
                    border.color: Theme.cropInk
                    clip: true

                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        source: camera.lastImage
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
                Rectangle {
                    x: parent.width - width / 2 - 4
                    y: -height / 2 + 4
                    width: 22
                    height: 22
                    radius: 11
                    color: Theme.scanChosen

                    Label {
                        anchors.centerIn: parent
                        text: camera.pageCount
                        textFormat: Text.PlainText
                        font: Theme.labelSmall
                        color: Theme.cropInk
                    }
                }
            }
            Item {
                Layout.preferredWidth: 52
                visible: camera.pageCount === 0
            }
        }
    }
}
