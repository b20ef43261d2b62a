import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Velto.Center
import Velto.Center.Assets
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Its components are created by the views they are handed to, so they cannot be bound; their
// delegates reach the page's objects by id.
// qmllint disable unqualified

// One issued payslip: take-home pay, lines and document data; amounts hidden on demand; PDF,
// secure link and void for a slip in force.
Rectangle {
    id: root

    property string recordId
    property var initialRecord: ({})

    signal closed

    color: VeltoColors.paper

    PayrollDetailState {
        id: detail

        objectName: "payrollDetailState"
        initial: root.initialRecord ?? {}
        recordId: root.recordId
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onShareReady: (text, url) => {
            shareSheet.text = text;
            shareSheet.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: detail.title
        canGoBack: true
        onBack: root.closed()

        KitToolButton {
            objectName: "payrollMask"
            ToolTip.text: detail.masked ? "Tampilkan nominal" : "Sembunyikan nominal"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: detail.toggleMask()

            contentItem: KitIcon {
                glyph: detail.masked ? "visibility_off" : "visibility"
            }
        }
        KitToolButton {
            visible: detail.phase === "ready" && !detail.voided
            ToolTip.text: "PDF"
            ToolTip.visible: hovered
            Accessible.name: "PDF"
            onClicked: offer.start(detail.pdfRequest())

            contentItem: KitIcon {
                glyph: "picture_as_pdf"
            }
        }
        KitToolButton {
            objectName: "payrollMenu"
            visible: detail.phase === "ready" && !detail.voided
            enabled: !detail.busy
            ToolTip.text: "Lainnya"
            ToolTip.visible: hovered
            Accessible.name: "Lainnya"
            onClicked: {
                const rows = [{
                        "id": "share",
                        "label": "Bagikan tautan aman",
                        "icon": "link"
                    }];
                if (detail.canVoid)
                    rows.push({
                            "id": "void",
                            "label": "Batalkan (void)",
                            "icon": "block",
                            "danger": true
                        });
                menu.rows = rows;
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
        anchors.bottom: parent.bottom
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
            HeroCard {
                visible: detail.phase === "ready"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true

                        Label {
                            Layout.fillWidth: true
                            text: detail.hero.period ?? "" // qmllint disable
                            textFormat: Text.PlainText
                            font: Theme.eyebrow
                            color: VeltoColors.kraft
                        }
                        StatusPill {
                            status: detail.hero.status ?? "" // qmllint disable
                            // The status's soft tone: its plain one is too dark to read on the hero's dark ground.
                            tone: Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.ok) ? Theme.successOnDark : Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.bad) ? Theme.warningOnDark : Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.warn) ? Theme.lateOnDark : Theme.infoOnDark
                        }
                    }
                    Label {
                        objectName: "payrollNet"
                        text: detail.hero.net ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.sans(30, Font.ExtraBold, -1)
                        color: Theme.textOnDark
                    }
                    Label {
                        Layout.fillWidth: true
                        text: detail.hero.line ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.7
                    }
                    Label {
                        Layout.topMargin: Theme.spaceM
                        text: detail.hero.name ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: Theme.textOnDark
                    }
                    Label {
                        Layout.fillWidth: true
                        text: detail.hero.sub ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.7
                    }
                }
            }
            Repeater {
                model: detail.phase === "ready" ? detail.sections : []

                delegate: AmountSection {
                    required property var modelData

                    Layout.fillWidth: true
                    section: modelData
                }
            }
            CardSection {
                visible: detail.phase === "ready"
                Layout.fillWidth: true
                title: "Dokumen"

                Repeater {
                    model: detail.document

                    delegate: InfoRow {
                        required property var modelData

                        width: parent.width
                        label: modelData.label
                        value: modelData.value
                        copyable: modelData.copyable
                        valueView: modelData.link ? linkView : null
                        onCopied: toasts.show("Disalin", false, "", null) // qmllint disable unqualified
                    }
                }
            }
        }
    }
    Component {
        id: linkView

        // A button, so that Tab reaches the link and Space or Enter opens it.
        T.AbstractButton {
            id: link

            // The template takes no size of its own from what it holds.
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
            padding: 0
            Accessible.role: Accessible.Link
            Accessible.name: "Buka halaman verifikasi QR"
            Keys.onReturnPressed: link.clicked()
            Keys.onEnterPressed: link.clicked()
            onClicked: detail.openVerification() // qmllint disable unqualified

            contentItem: Label {
                text: "Buka halaman verifikasi QR"
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.info
                Accessible.ignored: true
            }
        }
    }
    ActionSheet {
        id: menu

        parent: Overlay.overlay
        title: "Lainnya"
        onFinished: value => {
            if (value === "share") {
                lifetime.rows = detail.shareChoices();
                lifetime.open();
            } else if (value === "void") {
                voidPrompt.open();
            }
        }
    }
    ActionSheet {
        id: lifetime

        parent: Overlay.overlay
        title: "Masa berlaku tautan"
        onFinished: value => {
            if (value !== undefined)
                detail.share(value);
        }
    }
    LinkShareSheet {
        id: shareSheet

        onCopied: toasts.show("Tautan disalin", false, "", null)
        onEmailRequested: text => detail.emailShare(text)
    }
    PromptDialog {
        id: voidPrompt

        parent: Overlay.overlay
        title: "Batalkan slip"
        label: "Alasan pembatalan"
        helper: "Slip pengganti untuk periode yang sama bisa diterbitkan setelahnya."
        required: true
        minLength: 5
        multiline: true
        okLabel: "Batalkan slip"
        onAnswered: text => {
            if (text !== undefined)
                detail.voidSlip(text);
        }
    }
    FileOffer {
        id: offer

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts
    }
}
