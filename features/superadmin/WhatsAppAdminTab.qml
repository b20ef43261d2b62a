import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "WhatsApp": the gateway's state, its pairing QR while it waits for a scan, its three actions,
// the verification set-up and the outgoing queue. Polls every 3 s while pairing, else every 15 s,
// and only while the program is in the foreground.
ConsoleList {
    id: root

    property var state: null
    readonly property string status: root.state ? String(root.state.status ?? "disconnected") : "disconnected"
    readonly property var view: SuperadminUi.waStatusView(root.status)
    readonly property bool cloud: root.state !== null && root.state.engine === "cloud"
    readonly property string qr: root.status === "qr" ? SuperadminUi.qrSource(String(root.state.qr ?? "")) : ""
    readonly property bool foreground: Qt.application.state === Qt.ApplicationActive
    readonly property var queue: root.state && typeof root.state.queue === "object" && root.state.queue !== null ? root.state.queue : ({})
    readonly property var verify: root.state && typeof root.state.verify === "object" && root.state.verify !== null ? root.state.verify : ({})

    function toneColor(tone) {
        if (tone === "ok")
            return VeltoColors.ok;
        if (tone === "warn")
            return VeltoColors.warn;
        if (tone === "info")
            return VeltoColors.info;
        return VeltoColors.bad;
    }
    function schedule() {
        poll.stop();
        poll.interval = root.status === "qr" || root.status === "connecting" ? 3000 : 15000;
        poll.start();
    }
    function act(action) {
        actions.gateway(action);
    }

    objectName: "whatsAppTab"
    refreshing: load.loading && root.state !== null
    onRefreshRequested: load.reload(false)
    onForegroundChanged: {
        if (root.foreground)
            load.reload(false);
    }
    Component.onCompleted: load.load()

    SuperadminLoad {
        id: load

        kind: "whatsapp"
        onChanged: {
            if (load.loading)
                return;
            if (load.loaded && load.data)
                root.state = load.data;
            root.schedule();
        }
    }
    Timer {
        id: poll

        repeat: false
        onTriggered: {
            if (root.foreground)
                load.reload(true);
        }
    }
    SuperadminActions {
        id: actions

        onGatewayChanged: state => {
            root.state = state;
            root.schedule();
        }
        onFailed: message => VeltoOneAppState.showToast(message, true)
    }
    ConfirmDialog {
        id: reset

        objectName: "resetPairingConfirm"
        parent: Overlay.overlay
        title: "Pasangkan nomor lain?"
        readonly property string text: "Sesi WhatsApp saat ini dilepas dan QR baru diterbitkan. Selama belum dipindai, kode verifikasi pengguna tidak diterima."
        confirmLabel: "Pasangkan ulang"
        onAnswered: yes => {
            if (yes)
                root.act("reset-pairing");
        }
    }
    ConfirmDialog {
        id: logout

        objectName: "logoutConfirm"
        parent: Overlay.overlay
        title: "Putuskan WhatsApp VELTO?"
        readonly property string text: "Worker berhenti menerima & mengirim pesan WhatsApp. Pengguna tidak bisa verifikasi nomor lewat WhatsApp sampai dihubungkan lagi."
        confirmLabel: "Putuskan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                root.act("logout");
        }
    }

    SkeletonList {
        Layout.fillWidth: true
        visible: root.state === null && load.error.length === 0
        rowCount: 4
    }
    ErrorState {
        objectName: "whatsAppError"
        Layout.fillWidth: true
        visible: root.state === null && load.error.length > 0 && !load.loading
        error: load.error
        message: load.error
        canRetry: true
        onRetry: load.reload(false)
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.state !== null
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    // The tile and the texts keep to the row's top: a wrapping subtitle leaves
                    // the row's height behind for a moment while the width changes, and a
                    // centred tile would drop onto the lines below.
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 10
                        color: VeltoColors.tint(root.toneColor(root.view.tone), 0.12)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: root.view.glyph
                            size: 24
                            tone: root.toneColor(root.view.tone)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 2

                        Label {
                            objectName: "waStatusTitle"
                            Layout.fillWidth: true
                            text: root.view.title
                            textFormat: Text.PlainText
                            color: root.toneColor(root.view.tone)
                            font: Theme.titleLarge
                            // Read out whenever the gateway's state changes.
                            Accessible.role: Accessible.AlertMessage
                            Accessible.name: text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: String(root.state?.phone ?? "").length > 0 ? "Nomor " + SuperadminUi.formatWaNumber(String(root.state.phone)) : root.view.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                }
                Label {
                    objectName: "waWorkerNote"
                    Layout.fillWidth: true
                    visible: String(root.state?.error ?? "").length > 0 && root.status !== "connected"
                    text: "Catatan worker: " + String(root.state?.error ?? "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Label {
                    Layout.fillWidth: true
                    text: "Detak worker " + SuperadminUi.ago(String(root.state?.heartbeatAt ?? "")) + " · pesan masuk terakhir " + SuperadminUi.ago(String(root.state?.lastIncomingAt ?? ""))
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.faint
                    font: Theme.bodySmall
                }
            }
        }
        ErrorNote {
            Layout.fillWidth: true
            visible: root.cloud
            error: "Mesin WhatsApp VelDrive sedang memakai Cloud API, jadi pemasangan QR tidak dipakai. Ubah di VelDrive → Integrasi."
        }
        SectionHeader {
            Layout.fillWidth: true
            visible: root.qr.length > 0
            title: "Pindai untuk memasangkan"
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.qr.length > 0
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(280, parent.width)
                    Layout.preferredHeight: Layout.preferredWidth
                    radius: 14
                    color: Theme.qrGround

                    Image {
                        objectName: "waQr"
                        anchors.fill: parent
                        anchors.margins: 10
                        source: root.qr
                        smooth: false
                        mipmap: false
                        asynchronous: false
                        cache: false
                        fillMode: Image.PreserveAspectFit
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Kode QR WhatsApp untuk memasangkan nomor VELTO"
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Di ponsel nomor VELTO: buka WhatsApp → Perangkat tertaut → Tautkan perangkat, lalu pindai QR ini. QR diperbarui otomatis."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Tindakan"
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                objectName: "waPrimary"
                visible: root.status !== "connected"
                fill: Theme.primary
                ink: Theme.textOnPrimary
                text: root.status === "disconnected" ? "Hubungkan ulang" : "Minta QR baru"
                glyph: "refresh"
                busy: actions.action === "connect" || actions.action === "reset-pairing"
                enabled: !actions.busy && !root.cloud
                onClicked: root.act(root.status === "disconnected" ? "connect" : "reset-pairing")
            }
            KitButton {
                objectName: "waResetPairing"
                text: "Pasangkan ulang"
                glyph: "qr_code_2"
                enabled: !actions.busy && !root.cloud
                onClicked: {
                    reset.message = reset.text;
                    reset.open();
                }
            }
            KitButton {
                objectName: "waLogout"
                visible: root.status !== "disconnected"
                text: "Putuskan"
                glyph: "link_off"
                ink: VeltoColors.bad
                enabled: !actions.busy && !root.cloud
                onClicked: {
                    logout.message = logout.text;
                    logout.open();
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Verifikasi nomor"
        }
        SoftCard {
            Layout.fillWidth: true

            Column {
                width: parent.width

                MenuRow {
                    width: parent.width
                    glyph: "call_received"
                    tone: VeltoColors.ok
                    title: String(root.verify.number ?? "").length > 0 ? SuperadminUi.formatWaNumber(String(root.verify.number)) : "Nomor tujuan belum ada"
                    subtitle: SuperadminUi.verifySubtitle(root.state ?? {})
                }
                MenuRow {
                    width: parent.width
                    last: true
                    glyph: root.state?.verifyForwarding === true ? "verified_user" : "warning"
                    tone: root.state?.verifyForwarding === true ? VeltoColors.ok : VeltoColors.bad
                    title: root.state?.verifyForwarding === true ? "Penerusan kode ke VELTO ID aktif" : "Penerusan kode belum dikonfigurasi"
                    subtitle: root.verify.available === true ? "Pengguna bisa memverifikasi nomor sekarang" : "Verifikasi lewat WhatsApp belum tersedia bagi pengguna"
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Antrean pesan keluar"
        }
        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceM

                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: [["Menunggu kirim", "pending", VeltoColors.info], ["Dijeda", "paused", VeltoColors.warn], ["Kedaluwarsa 24 jam", "expired24h", VeltoColors.muted], ["Gagal (arsip)", "dead", VeltoColors.bad]]

                        delegate: Rectangle {
                            required property var modelData
                            readonly property int count: SuperadminUi.counter(root.queue[modelData[1]])

                            width: Math.max(120, statColumn.implicitWidth + 24)
                            height: statColumn.implicitHeight + 16
                            radius: 10
                            color: VeltoColors.paper2
                            border.width: Theme.sizeHairline
                            border.color: VeltoColors.lineSoft

                            Column {
                                id: statColumn

                                x: 12
                                y: 8

                                Label {
                                    text: String(parent.parent.count)
                                    textFormat: Text.PlainText
                                    color: parent.parent.count >= 1 ? parent.parent.modelData[2] : VeltoColors.text
                                    font: Theme.headlineSmall
                                }
                                Label {
                                    text: parent.parent.modelData[0]
                                    textFormat: Text.PlainText
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                            }
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "Setelah tersambung, pesan lama tidak dikirim beruntun: kode OTP > 30 menit dan notifikasi > 6 jam dibuang & dicatat kedaluwarsa. Semua pesan diberi jeda minimal 4 detik."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
    }
}
