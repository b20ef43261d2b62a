import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Drive
import Velto.Sign
import Velto.Widgets

// qmllint disable

// The finalised letter: its code and QR, each signer's state, the current PDF and its hash.
Rectangle {
    id: root

    property var letter: ({})
    property var source: ({})
    property bool signedNow: false

    signal backRequested

    objectName: "signResultScreen"
    color: VeltoColors.paper
    Component.onCompleted: result.start(root.letter, root.source, root.signedNow)

    SignResultState {
        id: result

        objectName: "signResultState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFolderRequested: folders => folderSheet.show(folders, "Workspace", "Simpan ke folder…", "")
    }
    BigAppBar {
        id: bar

        objectName: "signResultBar"
        width: parent.width
        title: result.title
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: body

            x: (flick.width - width) / 2
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceL

                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 104 + 12
                        implicitHeight: 104 + 12
                        radius: 6
                        color: Theme.qrGround
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "QR verifikasi dokumen"

                        QrCode {
                            objectName: "signResultQr"
                            anchors.fill: parent
                            anchors.margins: 6
                            text: result.url
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXs

                        LetterStatusPill {
                            status: result.status
                        }
                        Label {
                            Layout.fillWidth: true
                            text: result.subject
                            textFormat: Text.PlainText
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            font: Theme.titleMedium
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: result.number.length > 0
                            text: result.number
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                        Item {
                            objectName: "signResultCode"
                            Layout.fillWidth: true
                            implicitHeight: Math.max(48, codeRow.implicitHeight)
                            Accessible.role: Accessible.Button
                            Accessible.name: "Kode verifikasi " + result.code + ". Ketuk untuk menyalin"

                            RowLayout {
                                id: codeRow

                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.spaceS

                                Label {
                                    text: "Kode: " + result.code
                                    textFormat: Text.PlainText
                                    font: Theme.tabular(Theme.sans(15, Font.ExtraBold, 0.8))
                                    color: VeltoColors.text
                                }
                                KitIcon {
                                    glyph: "content_copy"
                                    size: 16
                                    tone: VeltoColors.muted
                                }
                            }
                            TapHandler {
                                onTapped: {
                                    LettersUi.copyText(result.code);
                                    VeltoOneAppState.showToast("Kode verifikasi disalin", false);
                                }
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Pindai QR atau buka " + result.verifyAddress
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceM

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Repeater {
                        model: result.signers

                        RowLayout {
                            required property var modelData

                            Layout.fillWidth: true
                            spacing: Theme.spaceM

                            KitIcon {
                                glyph: modelData.status === "signed" ? "verified_user" : "schedule"
                                tone: modelData.status === "signed" ? VeltoColors.ok : modelData.status === "rejected" ? VeltoColors.bad : VeltoColors.warn
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.name
                                    textFormat: Text.PlainText
                                    font: Theme.listTitle
                                    color: VeltoColors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.line
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                            }
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                visible: result.showsNext
                text: "Penanda tangan berikutnya menerima notifikasi. PDF di bawah adalah versi terkini."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitButton {
                    objectName: "signResultSave"
                    enabled: result.pdfPath.length > 0
                    fill: VeltoColors.text
                    ink: VeltoColors.paper
                    glyph: "cloud_upload"
                    text: "Simpan ke VelDrive"
                    onClicked: result.saveToDrive()
                }
                KitButton {
                    objectName: "signResultShare"
                    enabled: result.pdfPath.length > 0
                    glyph: "share"
                    text: "Bagikan PDF"
                    onClicked: result.sharePdf()
                }
                KitButton {
                    glyph: "qr_code"
                    text: "Tautan verifikasi"
                    onClicked: LettersUi.shareVerification(result.code, result.subject, result.url)
                }
                TextLinkButton {
                    text: "Buka di Persuratan"
                    onClicked: VeltoOneAppState.router.push(result.letterRoute)
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: 520
                clip: true

                CenterErrorView {
                    anchors.fill: parent
                    visible: Object.keys(result.failure).length > 0
                    failure: result.failure
                    canRetry: true
                    onRetry: result.retry()
                }
                Skeleton {
                    anchors.fill: parent
                    visible: Object.keys(result.failure).length === 0 && result.pdfPath.length === 0
                    cornerRadius: 12
                }
                Loader {
                    anchors.fill: parent
                    active: result.pdfPath.length > 0

                    sourceComponent: LetterPdfView {
                        path: result.pdfPath
                    }
                }
            }
            Label {
                objectName: "signResultHash"
                Layout.fillWidth: true
                visible: result.hashLine.length > 0
                text: result.hashLine
                textFormat: Text.PlainText
                font: Theme.tabular(Theme.bodySmall)
                color: VeltoColors.muted
            }
        }
    }
    FolderTreeSheet {
        id: folderSheet

        parent: Overlay.overlay
        onFinished: value => result.answerFolder(value === undefined ? "" : String(value))
    }
}
