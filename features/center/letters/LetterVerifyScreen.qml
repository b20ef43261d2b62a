import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Center
import Velto.Center.Assets
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// Checks a letter: its QR code seen by the camera, its code typed by hand, or a PDF file; each
// opens the verification result.
Item {
    id: root

    property var route

    function leave() {
        if (root.StackView.view && root.StackView.view.depth > 1)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }
    // Results open on the page's own stack, whichever navigator holds the page.
    function openResult(properties: var) {
        camera.stop();
        pages.push(Qt.resolvedUrl("LetterVerifyResultScreen.qml"), properties);
    }

    Component.onDestruction: camera.stop()

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: scanner
    }
    Rectangle {
        id: scanner

        color: Theme.nearBlack
        // Back in front after a result: scanning goes on.
        StackView.onActivated: {
            verify.resultClosed();
            camera.start();
        }

        LetterVerifyScreenState {
            id: verify

            objectName: "letterVerifyState"
            onOpenCode: code => root.openResult({
                    "route": {
                        "args": {
                            "code": code
                        }
                    }
                })
            onOpenFile: path => root.openResult({
                    "route": {
                        "args": {
                            "file": path
                        }
                    }
                })
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
        CodeScanCamera {
            id: camera

            objectName: "verifyCamera"
            viewWidth: root.width
            viewHeight: root.height
            onDetected: codes => verify.detected(codes)
        }
        VideoOutput {
            id: video

            visible: camera.errorCode.length === 0
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
            Component.onCompleted: camera.attach(video)
        }
        VerifyFrame {
            visible: camera.errorCode.length === 0
            anchors.fill: parent
            side: 0.68 * Math.min(root.width, root.height)
        }
        Column {
            objectName: "cameraError"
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
        RowLayout {
            id: bar

            width: parent.width
            height: Theme.sizeFilledButton + Theme.spaceS
            spacing: Theme.spaceXs

            IconToolButton {
                Layout.leftMargin: Theme.spaceS
                glyph: "arrow_back"
                tooltip: "Kembali"
                tone: Theme.textOnDark
                onClicked: root.leave()
            }
            Label {
                Layout.fillWidth: true
                text: "Verifikasi dokumen"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMediumBold
                color: Theme.textOnDark
                Accessible.role: Accessible.Heading
            }
            IconToolButton {
                objectName: "verifyTorch"
                Layout.rightMargin: Theme.spaceS
                glyph: verify.torch ? "flash_on" : "flash_off"
                tooltip: verify.torch ? "Matikan senter" : "Nyalakan senter"
                tone: Theme.textOnDark
                onClicked: {
                    camera.toggleTorch();
                    verify.toggleTorch();
                }
            }
        }
        Label {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spaceXxl
            horizontalAlignment: Text.AlignHCenter
            text: "Arahkan kamera ke QR verifikasi pada surat VELTO"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.titleMedium
            color: Theme.textOnDark
        }
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceL
            anchors.bottomMargin: Theme.spaceXxl
            spacing: Theme.spaceS

            RowLayout {
                width: parent.width
                spacing: Theme.spaceSM

                Repeater {
                    model: [
                        {
                            "label": "Ketik kode",
                            "glyph": "keyboard",
                            "manual": true
                        },
                        {
                            "label": "Periksa PDF",
                            "glyph": "picture_as_pdf",
                            "manual": false
                        }
                    ]

                    KitButton {
                        required property var modelData

                        objectName: modelData.manual ? "verifyManual" : "verifyPdf"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData.label
                        glyph: modelData.glyph
                        fill: Theme.darkFillPressed
                        ink: Theme.textOnDark
                        Accessible.name: modelData.label
                        onClicked: modelData.manual ? prompt.open() : verify.pickPdf()
                    }
                }
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: verify.serviceNote
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.caption
                color: Theme.textOnDarkMuted
            }
        }
        PromptDialog {
            id: prompt

            objectName: "verifyPrompt"
            parent: Overlay.overlay
            title: "Masukkan kode verifikasi"
            label: "Kode dokumen / tanda tangan"
            helper: "Kode tercetak di bawah QR pada dokumen"
            okLabel: "Periksa"
            required: true
            onAnswered: text => {
                if (text !== undefined)
                    verify.typed(text);
            }
        }
        ToastHost {
            id: toasts

            anchors.fill: parent
        }
    }
}
