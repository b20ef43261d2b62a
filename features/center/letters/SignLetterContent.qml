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

// The signing screen's body: the PDF preview, the hash card, the signature, the stamp and the
// consent.
Column {
    id: root

    required property SignLetterState state
    required property real previewHeight
    // The state's maps, read through untyped properties: the linter cannot see their keys.
    readonly property var hash: root.state.hash
    readonly property var signature: root.state.signature
    readonly property var stamp: root.state.stamp

    signal drawRequested
    signal placeRequested

    spacing: Theme.spaceM

    Item {
        width: parent.width
        height: root.state.previewShown ? root.previewHeight : 0
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: Theme.motionNormal
                easing.type: Easing.OutCubic // qmllint disable
            }
        }
        Loader {
            anchors.fill: parent
            active: root.state.previewShown && root.state.pdfPath.length > 0
            sourceComponent: LetterPdfView {
                path: root.state.pdfPath // qmllint disable unqualified
            }
        }
    }
    RowLayout {
        width: parent.width

        Label {
            Layout.fillWidth: true
            text: "Periksa dokumen di atas sebelum menandatangani."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        TextLinkButton {
            text: root.state.previewShown ? "Sembunyikan" : "Tampilkan"
            onClicked: root.state.previewShown = !root.state.previewShown
        }
    }
    Rectangle {
        objectName: "hashCard"
        width: parent.width
        implicitHeight: hashColumn.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: root.hash.state === "mismatch" ? VeltoColors.badSoft : root.hash.state === "ok" ? VeltoColors.okSoft : VeltoColors.paper2

        Column {
            id: hashColumn

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceXxs

            Row {
                spacing: Theme.spaceS

                KitIcon {
                    glyph: root.hash.state === "mismatch" ? "gpp_bad" : root.hash.state === "ok" ? "verified_user" : "shield"
                    tone: root.hash.state === "mismatch" ? VeltoColors.bad : root.hash.state === "ok" ? VeltoColors.ok : VeltoColors.muted
                }
                Label {
                    objectName: "hashTitle"
                    text: root.hash.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: root.hash.state === "mismatch" ? VeltoColors.bad : root.hash.state === "ok" ? VeltoColors.ok : VeltoColors.text
                }
            }
            Label {
                width: parent.width
                text: root.hash.line ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                wrapMode: Text.WrapAnywhere
                color: VeltoColors.muted

                TapHandler {
                    onLongPressed: {
                        LettersUi.copyText(root.hash.sha256);
                        VeltoOneAppState.showToast("SHA-256 disalin");
                    }
                }
            }
            Label {
                visible: text.length > 0
                width: parent.width
                text: root.hash.note ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: root.hash.state === "mismatch" ? VeltoColors.bad : VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    CardSection {
        width: parent.width
        title: "Tanda tangan"

        Column {
            width: parent.width
            spacing: Theme.spaceS

            SignChoice {
                visible: root.signature.hasSignature === true
                width: parent.width
                label: "Gunakan tanda tangan tersimpan"
                selected: root.signature.useSaved === true
                onClicked: root.state.chooseSaved(true)

                Rectangle {
                    width: parent.width
                    implicitHeight: Theme.sizeRowIcon * 2
                    radius: Theme.radiusSmall
                    color: Theme.qrGround

                    Image {
                        id: saved

                        anchors.fill: parent
                        anchors.margins: Theme.spaceXs
                        source: root.signature.hasSignature ? AuthImage.source(root.signature.savedUrl) : ""
                        fillMode: Image.PreserveAspectFit
                        Accessible.name: "Tanda tangan tersimpan"
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: saved.status === Image.Error
                        text: "Pratinjau tidak tersedia"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                }
            }
            SignChoice {
                objectName: "drawChoice"
                width: parent.width
                label: root.signature.hasDrawing ? "Tanda tangan baru" : "Buat tanda tangan baru"
                selected: root.signature.useSaved !== true && root.signature.hasDrawing === true
                onClicked: {
                    if (root.signature.hasDrawing)
                        root.state.chooseSaved(false);
                    else
                        root.drawRequested();
                }

                ColumnLayout {
                    width: parent.width

                    Label {
                        visible: !root.signature.hasDrawing
                        Layout.fillWidth: true
                        text: "Goreskan tanda tangan dengan jari di layar penuh."
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        visible: root.signature.hasDrawing === true
                        Layout.fillWidth: true

                        Image {
                            Layout.fillWidth: true
                            Layout.preferredHeight: Theme.sizeRowIcon * 1.6
                            source: root.signature.drawingUrl ?? ""
                            fillMode: Image.PreserveAspectFit
                            Accessible.name: "Tanda tangan baru"
                        }
                        TextLinkButton {
                            text: "Ulangi"
                            onClicked: root.drawRequested()
                        }
                    }
                }
            }
            KitSwitch {
                visible: root.signature.useSaved !== true && root.signature.hasDrawing === true
                text: "Simpan sebagai tanda tangan default"
                checked: root.signature.saveAsDefault === true
                onToggled: root.state.setSaveAsDefault(checked)
            }
        }
    }
    StampSignSection {
        visible: root.stamp.show === true
        width: parent.width
        state: root.state
        onPlaceRequested: root.placeRequested()
    }
    KitCheckRow {
        objectName: "consent"
        width: parent.width
        checked: root.signature.consent === true
        text: "Saya telah membaca dan menyetujui isi dokumen ini, dan menandatanganinya secara elektronik atas nama saya sendiri."
        Accessible.name: "Persetujuan tanda tangan"
        onToggled: root.state.setConsent(checked)
    }
    Label {
        width: parent.width
        text: root.signature.footnote ?? ""
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
}
