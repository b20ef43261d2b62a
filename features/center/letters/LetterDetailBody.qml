import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The sections of a loaded letter, one under the other.
Column {
    id: root

    required property LetterDetailState detail
    readonly property var view: root.detail.view
    readonly property var record: root.detail.letter
    property bool wholeAudit: false
    property bool bodyExpanded: false

    signal openPdf(bool preview, int version, string sha256)
    signal editSigners
    signal qr(string title, string code, string url)

    spacing: Theme.spaceM

    LetterHero {
        width: parent.width
        hero: root.view.hero
        status: root.record.status ?? ""
        onNumberCopied: VeltoOneAppState.showToast("Nomor surat disalin")
    }
    LetterNote {
        visible: root.view.waiting
        width: parent.width
        icon: "hourglass_top"
        tone: VeltoColors.warn
        text: "Menunggu penanda tangan sebelumnya. Anda akan mendapat notifikasi saat giliran Anda."
    }
    LetterNote {
        visible: root.view.rejection.length > 0
        width: parent.width
        icon: "report"
        tone: VeltoColors.bad
        text: root.view.rejection
    }
    DocumentCard {
        width: parent.width
        document: root.view.document
        onOpenRequested: (preview, version, sha) => root.openPdf(preview, version, sha)
        onDownloadRequested: downloads.download(root.detail.pdfPath(), root.detail.downloadName(), "application/pdf", {
                "download": "true"
            })
        onCopyHashRequested: {
            LettersUi.copyText(root.view.document.sha256);
            VeltoOneAppState.showToast("SHA-256 disalin");
        }
    }
    VerificationCard {
        visible: root.view.verification.show
        width: parent.width
        verification: root.view.verification
        subject: root.view.subject
        onQrRequested: root.qr("Kode dokumen", root.view.verification.code, root.view.verification.url)
        onCopied: VeltoOneAppState.showToast("Kode disalin")
    }
    SignersCard {
        width: parent.width
        view: root.view
        onEditRequested: root.editSigners()
        onQrRequested: (title, code) => root.qr(title, code, LettersUi.verificationUrlFor(code))
    }
    CardSection {
        objectName: "detailsCard"
        width: parent.width
        title: "Rincian"

        Repeater {
            model: root.view.details

            delegate: Loader {
                id: detailRow

                required property var modelData

                width: parent.width
                sourceComponent: detailRow.modelData.divider ? line : info

                Component {
                    id: line

                    Item {
                        implicitHeight: Theme.spaceM

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.line
                        }
                    }
                }
                Component {
                    id: info

                    InfoRow {
                        label: detailRow.modelData.label
                        value: detailRow.modelData.value
                        copyable: detailRow.modelData.copyable
                    }
                }
            }
        }
    }
    CardSection {
        visible: root.view.items.length > 0
        width: parent.width
        title: "Barang · " + root.view.items.length

        Repeater {
            model: root.view.items

            delegate: RowLayout {
                id: item

                required property var modelData

                width: parent.width
                spacing: Theme.spaceS

                Label {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    text: item.modelData.position
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        text: item.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: item.modelData.line
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                }
                Label {
                    text: item.modelData.quantity
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
            }
        }
    }
    LetterBodyCard {
        visible: root.view.body.body.length > 0 || root.view.body.summary.length > 0
        width: parent.width
        body: root.view.body
    }
    AuditCard {
        visible: root.view.audit.length > 0
        width: parent.width
        rows: root.view.audit
    }
    LetterDownload {
        id: downloads
    }
}
