import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The recovery view of a lock with no PIN on a device that can no longer authenticate: open
// the device's settings, sign out, or try again.
Item {
    id: root

    required property LockScreenState lockState

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * LockMetrics.viewPadding, LockMetrics.contentWidth)

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: LockMetrics.lockResetGlyph
            tone: VeltoColors.kraft
            size: LockMetrics.iconSize
        }
        Item {
            width: 1
            height: Theme.spaceML
        }
        Label {
            objectName: "recoveryTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Kunci tidak bisa dibuka"
            color: LockMetrics.text
            font: Theme.lockTitle
        }
        Item {
            width: 1
            height: Theme.spaceS
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            lineHeight: 1.4
            text: "Velto Duz dikunci dengan sidik jari / PIN perangkat, tetapi perangkat ini tidak lagi punya kunci layar maupun biometrik. Atur kunci layar perangkat lalu kembali ke sini, atau keluar akun dan masuk lagi."
            color: LockMetrics.text
            opacity: 0.8
        }
        Item {
            width: 1
            height: Theme.spaceXxl
        }
        LockActionButton {
            objectName: "settingsButton"
            width: parent.width
            text: "Atur kunci layar perangkat"
            glyph: LockMetrics.settingsGlyph
            onClicked: root.lockState.openSecuritySettings()
        }
        Item {
            width: 1
            height: Theme.spaceSM
        }
        Label {
            objectName: "signOutWarning"
            visible: root.lockState.confirmingSignOut
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Keluar akun? Anda perlu masuk lagi dengan OTP, kata sandi, atau passkey. Kunci aplikasi dimatikan; aktifkan lagi dari Profil."
            color: LockMetrics.warning
            font: Theme.lockMessage
        }
        LockActionButton {
            objectName: "signOutButton"
            width: parent.width
            outlined: true
            enabled: !root.lockState.signingOut
            text: root.lockState.confirmingSignOut ? "Ya, keluar akun" : "Keluar akun"
            glyph: LockMetrics.logoutGlyph
            tone: root.lockState.confirmingSignOut ? LockMetrics.warning : LockMetrics.text
            outline: root.lockState.confirmingSignOut ? LockMetrics.warning : LockMetrics.outline
            onClicked: root.lockState.signOut()
        }
        LockActionButton {
            objectName: "cancelSignOutButton"
            visible: root.lockState.confirmingSignOut
            anchors.horizontalCenter: parent.horizontalCenter
            outlined: true
            outline: Theme.transparent
            text: "Batal"
            onClicked: root.lockState.cancelSignOut()
        }
        Item {
            width: 1
            height: Theme.spaceXsS
        }
        LockActionButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            outlined: true
            outline: Theme.transparent
            text: "Sudah diatur? Coba buka lagi"
            onClicked: root.lockState.retry()
        }
        Label {
            objectName: "lockMessage"
            visible: root.lockState.message.length > 0
            topPadding: Theme.spaceS
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.lockState.message
            color: LockMetrics.warning
            font: Theme.lockMessage
        }
    }
}
