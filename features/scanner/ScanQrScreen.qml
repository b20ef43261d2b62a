import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// Reads QR codes and barcodes from the camera or a photo and lists each distinct one, newest
// first, with open, copy and share.
Rectangle {
    id: root

    signal backRequested

    objectName: "scanQrScreen"
    color: Theme.cropBackground
    Component.onDestruction: scanner.stop()

    ScanQrScreenState {
        id: codes

        objectName: "scanQrState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    CodeScanCamera {
        id: scanner

        objectName: "scanQrCamera"
        viewWidth: video.width
        viewHeight: video.height
        onDetected: (found, formats) => codes.detected(found, formats)
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeFilledButton + Theme.spaceS
            spacing: Theme.spaceXs

            IconToolButton {
                objectName: "scanQrBack"
                Layout.leftMargin: Theme.spaceS
                glyph: "arrow_back"
                tooltip: "Kembali"
                tone: Theme.cropInk
                onClicked: root.backRequested()
            }
            Label {
                Layout.fillWidth: true
                text: "QR / Barcode"
                font: Theme.titleMedium
                color: Theme.cropInk
            }
            IconToolButton {
                objectName: "scanQrPhoto"
                glyph: "photo_library"
                tooltip: "Dari foto"
                tone: Theme.cropInk
                onClicked: codes.fromPhoto()
            }
            IconToolButton {
                objectName: "scanQrTorch"
                Layout.rightMargin: Theme.spaceS
                glyph: codes.torchOn ? "flashlight_on" : "flashlight_off"
                tooltip: codes.torchOn ? "Matikan senter" : "Nyalakan senter"
                tone: Theme.cropInk
                onClicked: {
                    scanner.toggleTorch();
                    codes.torchPressed();
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 3

            VideoOutput {
                id: video

                anchors.fill: parent
                visible: scanner.errorCode.length === 0
                fillMode: VideoOutput.PreserveAspectCrop
                Component.onCompleted: scanner.attach(video)
            }
            Rectangle {
                visible: video.visible
                x: scanner.windowX
                y: scanner.windowY
                width: scanner.windowSide
                height: scanner.windowSide
                color: Theme.transparent
                radius: Theme.radiusControl
                border.width: 3
                border.color: Theme.cropInk
            }
            Label {
                objectName: "scanQrCameraError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeFormWidth)
                visible: !video.visible
                horizontalAlignment: Text.AlignHCenter
                text: codes.cameraErrorText(scanner.errorCode)
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: Theme.textOnDarkMuted
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 2
            color: VeltoColors.surface

            Label {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceXl
                visible: codes.results.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: "Arahkan kamera ke QR atau barcode"
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            ListView {
                objectName: "scanQrResults"
                anchors.fill: parent
                clip: true
                model: codes.results

                delegate: Item {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "scanQrRow" + row.index
                    width: ListView.view.width
                    height: line.implicitHeight + 2 * Theme.spaceS

                    RowLayout {
                        id: line

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: Theme.spaceM
                        anchors.rightMargin: Theme.spaceS
                        spacing: Theme.spaceS

                        KitIcon {
                            glyph: row.modelData.isQr ? "qr_code_2" : "barcode"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            TextEdit {
                                objectName: "scanQrValue"
                                Layout.fillWidth: true
                                Accessible.role: Accessible.StaticText
                                Accessible.name: row.modelData.value
                                readOnly: true
                                selectByMouse: true
                                text: row.modelData.value
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.Wrap
                                font: Theme.bodyMedium
                                color: VeltoColors.text
                                clip: true
                                Layout.maximumHeight: 3 * Theme.bodyMedium.pixelSize * 1.4
                            }
                            Label {
                                text: row.modelData.format
                                textFormat: Text.PlainText
                                font: Theme.labelSmall
                                color: VeltoColors.muted
                            }
                        }
                        KitButton {
                            objectName: "scanQrOpen"
                            visible: row.modelData.isLink
                            text: "Buka tautan"
                            onClicked: codes.openLink(row.modelData.value)
                        }
                        KitButton {
                            objectName: "scanQrCopy"
                            text: "Salin"
                            onClicked: codes.copy(row.modelData.value)
                        }
                        KitButton {
                            objectName: "scanQrShare"
                            text: "Bagikan"
                            onClicked: codes.share(row.modelData.value)
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: VeltoColors.line
                    }
                }
            }
        }
    }
}
