import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Its components are created by the views they are handed to, so they cannot be bound; their
// delegates reach the page's objects by id.
// qmllint disable unqualified

// One tax record: the amount and its calculation, payment and reporting, the details and the
// proof, with the marks in the bottom bar. closed carries whether anything changed.
Rectangle {
    id: root

    property string recordId
    property var initialRecord: ({})

    signal closed(bool result)

    color: VeltoColors.paper

    TaxDetailState {
        id: detail

        objectName: "taxDetailState"
        initial: root.initialRecord ?? {}
        recordId: root.recordId
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onCloseRequested: result => root.closed(result)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: detail.title
        canGoBack: true
        onBack: root.closed(detail.changedFlag)

        KitToolButton {
            objectName: "taxMenu"
            visible: detail.menu.length > 0
            ToolTip.text: "Lainnya"
            ToolTip.visible: hovered
            Accessible.name: "Lainnya"
            onClicked: {
                menu.rows = detail.menu;
                menu.open();
            }

            contentItem: KitIcon {
                glyph: "more_vert"
            }
        }
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actionBar.visible ? actionBar.top : parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceS
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                visible: detail.phase === "loading"
                Layout.fillWidth: true
                rowCount: 3
            }
            CenterErrorView {
                visible: detail.phase === "failed"
                Layout.fillWidth: true
                failure: detail.failure
                canRetry: true
                onRetry: detail.reload()
            }
            TaxHero {
                visible: detail.phase === "ready"
                Layout.fillWidth: true
                hero: detail.hero
            }
            Repeater {
                model: detail.phase === "ready" ? detail.sections : []

                delegate: CardSection {
                    id: section

                    required property var modelData

                    Layout.fillWidth: true
                    title: section.modelData.title

                    Repeater {
                        model: section.modelData.rows

                        delegate: InfoRow {
                            id: info

                            required property var modelData

                            width: parent.width
                            label: info.modelData.label
                            value: info.modelData.value
                            copyable: info.modelData.copyable === true
                            valueView: info.modelData.pill === true ? pillView : null
                            onCopied: toasts.show("Disalin", false, "", null)

                            Component {
                                id: pillView

                                // The row gives its value the whole column; the pill keeps
                                // its own width at the start of it.
                                Item {
                                    implicitHeight: pill.implicitHeight

                                    Badge2 {
                                        id: pill

                                        objectName: "taxPill_" + info.modelData.label
                                        text: info.modelData.value
                                        tone: CenterUi.tone(info.modelData.tone)
                                    }
                                }
                            }
                        }
                    }
                    Label {
                        visible: (section.modelData.note ?? "").length > 0
                        width: parent.width
                        text: section.modelData.note ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.captionRegular
                        color: VeltoColors.warn
                    }
                }
            }
            TaxProofSection {
                visible: detail.phase === "ready"
                Layout.fillWidth: true
                proof: detail.proof
                canEdit: detail.canEdit
                busy: detail.busy
                onOpenProof: {
                    if (detail.proof.image) { // qmllint disable
                        viewer.path = detail.proof.path;
                        viewer.open();
                    } else {
                        offer.start(detail.proofRequest());
                    }
                }
                onUpload: uploadSheet.open()
                onRemoveProof: {
                    confirm.action = "proof";
                    confirm.title = "Hapus bukti?";
                    confirm.message = detail.proof.name.length > 0 ? detail.proof.name : "Berkas bukti"; // qmllint disable
                    confirm.confirmLabel = "Hapus";
                    confirm.destructive = true;
                    confirm.open();
                }
            }
        }
    }
    BottomActionBar {
        id: actionBar

        visible: detail.actions.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitButton {
                visible: detail.actions === "both" || detail.actions === "pay"
                Layout.fillWidth: true
                text: "Tandai sudah setor"
                glyph: "account_balance"
                fill: CenterUi.tone("accent")
                ink: Theme.textOnAccent
                enabled: !detail.busy
                onClicked: {
                    statusSheet.title = "Tandai sudah setor";
                    statusSheet.dateLabel = "Tanggal setor";
                    statusSheet.asksNtpn = true;
                    statusSheet.startNtpn = detail.ntpn;
                    statusSheet.open();
                }
            }
            KitButton {
                visible: detail.actions === "both" || detail.actions === "report"
                Layout.fillWidth: true
                text: detail.actions === "both" ? "Sudah lapor" : "Tandai sudah lapor"
                glyph: "task"
                fill: detail.actions === "report" ? VeltoColors.ok : Theme.transparent
                ink: detail.actions === "report" ? Theme.textOnAccent : VeltoColors.text
                enabled: !detail.busy
                onClicked: {
                    statusSheet.title = "Tandai sudah lapor";
                    statusSheet.dateLabel = "Tanggal lapor";
                    statusSheet.asksNtpn = false;
                    statusSheet.startNtpn = "";
                    statusSheet.open();
                }
            }
        }
    }
    TaxStatusSheet {
        id: statusSheet

        detailState: detail
        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                return;
            if (statusSheet.asksNtpn)
                detail.markPaid(value.day, value.ntpn);
            else
                detail.markReported(value.day);
        }
    }
    ActionSheet {
        id: menu

        parent: Overlay.overlay
        title: "Lainnya"
        onFinished: value => {
            if (value === "edit") {
                pages.push(formPage, {
                        "existing": detail.record()
                    });
            } else if (value === "unpay" || value === "unreport") {
                confirm.action = value;
                confirm.title = value === "unpay" ? "Kembalikan ke belum setor?" : "Kembalikan ke belum lapor?";
                confirm.message = value === "unpay" ? "Tanggal setor akan dikosongkan." : "Tanggal lapor akan dikosongkan.";
                confirm.confirmLabel = "Kembalikan";
                confirm.destructive = false;
                confirm.open();
            } else if (value === "delete") {
                confirm.action = "delete";
                confirm.title = "Hapus catatan pajak?";
                confirm.message = detail.deleteMessage();
                confirm.confirmLabel = "Hapus";
                confirm.destructive = true;
                confirm.open();
            }
        }
    }
    ActionSheet {
        id: uploadSheet

        parent: Overlay.overlay
        title: "Unggah bukti"
        rows: [{
                "id": "camera",
                "label": "Foto bukti",
                "subtitle": "Bukti potong / setor / lapor",
                "icon": "photo_camera"
            }, {
                "id": "gallery",
                "label": "Dari galeri",
                "icon": "photo_library"
            }, {
                "id": "file",
                "label": "Berkas PDF / gambar",
                "icon": "attach_file"
            }]
        onFinished: value => {
            if (value !== undefined)
                detail.uploadProof(value);
        }
    }
    ConfirmDialog {
        id: confirm

        property string action

        parent: Overlay.overlay
        onAnswered: confirmed => {
            if (!confirmed)
                return;
            if (confirm.action === "proof")
                detail.deleteProof();
            else if (confirm.action === "delete")
                detail.remove();
            else
                detail.revert(confirm.action);
        }
    }
    StackView {
        id: pages

        anchors.fill: parent
        visible: pages.depth > 0
    }
    Component {
        id: formPage

        TaxFormView {
            onClosed: saved => {
                pages.pop();
                if (saved)
                    detail.edited(saved);
            }
        }
    }
    ReceiptViewer {
        id: viewer

        onShare: offer.start(detail.proofRequest())
    }
    FileOffer {
        id: offer

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts
    }
}
