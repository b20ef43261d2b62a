import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.IdCard

// qmllint disable

// Checking an ID card: the camera above, the server's verdict below. Without a camera the
// picture area says so and no code arrives.
Rectangle {
    id: root

    property var route

    objectName: "idCardScanScreen"
    color: Theme.nearBlack

    IdCardScanState {
        id: scan
    }
    RowLayout {
        id: bar

        width: parent.width
        height: Theme.sizeFilledButton + Theme.spaceS
        spacing: Theme.spaceXs

        KitToolButton {
            Layout.leftMargin: Theme.spaceS
            contentItem: KitIcon {
                glyph: "arrow_back"
                tone: Theme.textOnDark
            }
            ToolTip.text: "Kembali"
            ToolTip.visible: hovered
            Accessible.name: "Kembali"
            onClicked: VeltoOneAppState.router.pop()
        }
        Label {
            Layout.fillWidth: true
            text: "Pindai ID Card"
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: Theme.titleMedium
        }
        KitToolButton {
            Layout.rightMargin: Theme.spaceS
            contentItem: KitIcon {
                glyph: scan.torch ? "flash_on" : "flash_off"
                tone: Theme.textOnDark
            }
            ToolTip.text: scan.torch ? "Matikan senter" : "Nyalakan senter"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: {
                camera.toggleTorch();
                scan.toggleTorch();
            }
        }
    }
    Item {
        id: picture

        anchors.top: bar.bottom
        width: parent.width
        height: (root.height - bar.height) * 3 / 5
        clip: true

        CodeScanCamera {
            id: camera

            objectName: "idCardCamera"
            viewWidth: picture.width
            viewHeight: picture.height
            onDetected: codes => scan.detect(codes)
        }
        VideoOutput {
            id: video

            anchors.fill: parent
            visible: camera.errorCode.length === 0
            fillMode: VideoOutput.PreserveAspectCrop
            Component.onCompleted: camera.attach(video)
        }
        Rectangle {
            anchors.centerIn: parent
            visible: camera.errorCode.length === 0
            width: 240
            height: 240
            radius: 24
            color: Theme.transparent
            border.width: 3
            border.color: Theme.accent
        }
        Column {
            objectName: "idCardCameraError"
            visible: camera.errorCode.length > 0
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: "no_photography"
                size: Theme.sizeIconLarge
                tone: Theme.textOnDark
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: camera.errorText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: Theme.textOnDark
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: scan.busy
            // The veil darkens the camera picture the same in either theme.
            color: Theme.fade(Theme.cropBackground, 0x88 / 255)

            BusyIndicator {
                anchors.centerIn: parent
                running: scan.busy
            }
        }
    }
    Rectangle {
        anchors.top: picture.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: VeltoColors.surface

        Label {
            objectName: "idCardScanPrompt"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeFormWidth)
            visible: !scan.hasResult
            horizontalAlignment: Text.AlignHCenter
            text: "Arahkan kamera ke QR di sisi belakang ID Card atau di aplikasi Velto Duz karyawan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        IdScanResultPanel {
            anchors.fill: parent
            visible: scan.hasResult
            result: scan.result
            onAgain: scan.again()
        }
    }
}
