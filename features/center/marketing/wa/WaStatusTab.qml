import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The list's header is created by its Loader, which a bound component refuses: it reaches the
// tab's objects by id.
// qmllint disable unqualified

// The status tab: today's counter on the hero card, the gateway session with start, stop and
// pairing by QR code (managers), and the user's own WhatsApp number.
Item {
    id: root

    signal toast(string message, bool bad)

    WaStatusTabState {
        id: statusState

        objectName: "waStatusState"
        onToast: (message, bad) => root.toast(message, bad)
    }
    CenterListView {
        id: list

        objectName: "waStatusList"
        anchors.fill: parent
        model: []
        placeholder: statusState.placeholder === "empty" ? "" : statusState.placeholder
        failure: statusState.failure
        onRefreshRequested: statusState.reload()
        onRetryRequested: statusState.reload()

        headerContent: ColumnLayout {
            visible: statusState.placeholder.length === 0
            spacing: Theme.spaceL

            HeroCard {
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    RowLayout {
                        spacing: Theme.spaceS

                        KitIcon {
                            glyph: statusState.stats.enabled ? "check_circle" : "pause_circle"
                            tone: statusState.stats.enabled ? Theme.successOnDark : VeltoColors.kraft
                        }
                        Label {
                            objectName: "waHeading"
                            text: statusState.stats.heading ?? ""
                            textFormat: Text.PlainText
                            font: Theme.titleMediumBold
                            color: Theme.textOnDark
                        }
                    }
                    Label {
                        objectName: "waCounter"
                        text: statusState.stats.counter ?? ""
                        textFormat: Text.PlainText
                        font: Theme.heading
                        color: Theme.textOnDark
                        Accessible.name: statusState.stats.counterName ?? ""
                    }
                    Label {
                        text: "pesan terkirim hari ini"
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: Theme.textOnDarkMuted
                    }
                    Rectangle {
                        objectName: "waDailyBar"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.spaceS
                        radius: height / 2
                        color: Theme.darkFillStrong

                        Rectangle {
                            width: parent.width * (statusState.stats.progress ?? 0)
                            height: parent.height
                            radius: parent.radius
                            color: VeltoColors.kraft
                        }
                    }
                    Label {
                        objectName: "waAccount"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: statusState.stats.account ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.captionRegular
                        color: Theme.textOnDarkMuted
                    }
                }
            }
            CardSection {
                visible: statusState.manager
                Layout.fillWidth: true
                title: "Sesi WhatsApp"

                InfoRow {
                    width: parent.width
                    label: "Nama sesi"
                    value: statusState.sessionName
                }
                InfoRow {
                    width: parent.width
                    label: "Status"
                    value: statusState.sessionStatus.length > 0 ? statusState.sessionStatus : "Tidak diketahui"
                }
                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    KitButton {
                        objectName: "waStop"
                        Layout.fillWidth: true
                        text: "Hentikan"
                        onClicked: statusState.stop()
                    }
                    KitButton {
                        objectName: "waStart"
                        Layout.fillWidth: true
                        text: statusState.working ? "Mulai ulang" : "Mulai sesi"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: statusState.start()
                    }
                }
                TextLinkButton {
                    objectName: "waShowQr"
                    visible: !statusState.working
                    topPadding: Theme.spaceM
                    glyph: "qr_code_2"
                    text: "Tampilkan QR untuk ditautkan"
                    onClicked: statusState.loadQr()
                }
                Item {
                    visible: statusState.qrImage.length > 0 || statusState.qrText.length > 0
                    width: parent.width
                    height: qrBox.height + Theme.spaceM

                    Rectangle {
                        id: qrBox

                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Theme.spaceM
                        width: Math.min(parent.width, (statusState.qrImage.length > 0 ? qrPicture.width : qrCode.implicitWidth) + 2 * Theme.spaceL)
                        height: (statusState.qrImage.length > 0 ? qrPicture.height : qrCode.implicitHeight) + 2 * Theme.spaceL
                        radius: Theme.radiusCard
                        color: Theme.qrGround

                        Image {
                            id: qrPicture

                            objectName: "waQrImage"
                            visible: statusState.qrImage.length > 0
                            anchors.centerIn: parent
                            width: 240
                            height: 240
                            fillMode: Image.PreserveAspectFit
                            smooth: false
                            source: statusState.qrImage
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "QR untuk menautkan WhatsApp"
                        }
                        TextEdit {
                            id: qrCode

                            objectName: "waQrText"
                            visible: statusState.qrImage.length === 0
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, qrBox.parent.width - 2 * Theme.spaceL)
                            text: statusState.qrText
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            font: Theme.micro
                            color: Theme.callGround
                        }
                    }
                }
                Label {
                    objectName: "waQrCaption"
                    visible: statusState.qrShown
                    width: parent.width
                    topPadding: Theme.spaceS
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Pindai dari WhatsApp di ponsel lain: Perangkat tertaut → Tautkan perangkat."
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
            CardSection {
                Layout.fillWidth: true
                title: "Nomor WhatsApp saya"

                InfoRow {
                    objectName: "waPhone"
                    width: parent.width
                    label: "Nomor"
                    value: statusState.phone.length > 0 ? statusState.phone : "Belum diatur"
                }
                TextLinkButton {
                    objectName: "waEditPhone"
                    glyph: "edit"
                    text: "Ubah nomor"
                    onClicked: phonePrompt.open()
                }
            }
        }
    }
    PromptDialog {
        id: phonePrompt

        parent: Overlay.overlay
        title: "Nomor WhatsApp"
        label: "mis. 6281234567890"
        helper: "Dipakai Center untuk mengirim pengingat ke Anda. Kosongkan untuk menghapus."
        initial: statusState.phone
        onAnswered: text => {
            if (text !== undefined)
                statusState.savePhone(text);
        }
    }
}
