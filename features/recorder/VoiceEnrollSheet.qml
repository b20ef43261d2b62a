import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums nor the layouts' attached properties here.
// qmllint disable

// Voice enrolment: the consent, the text to read aloud and the recording of the sample; or, for
// an enrolled user, the revocation.
VeltoSheet {
    id: root

    property bool enrolledAtOpen: false
    property string consentVersion

    signal toast(string message, bool bad)

    // Opens the sheet for the state the server reported.
    function openFor(enrolled: bool, version: string) {
        root.enrolledAtOpen = enrolled;
        root.consentVersion = version;
        root.open();
    }

    objectName: "voiceEnrollSheet"
    title: "Kenali suara saya"
    onAboutToShow: voice.open(root.enrolledAtOpen, root.consentVersion)
    onClosed: voice.close()

    VoiceEnrollState {
        id: voice

        onToast: (message, bad) => root.toast(message, bad)
    }
    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: "Opsional. Bila Anda mendaftar, server menyimpan \"sidik suara\" (embedding: deretan angka, bukan rekaman) terenkripsi, lalu memakainya untuk menyarankan nama Anda pada \"Pembicara N\" di transkrip rapat yang direkam karyawan VELTO. Contoh suara yang Anda rekam tidak disimpan. Data suara termasuk data pribadi spesifik (UU PDP); Anda bisa mencabut persetujuan dan menghapusnya kapan saja dari layar ini."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        ColumnLayout {
            visible: voice.enrolled
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceS

            Label {
                objectName: "voiceEnrolledLabel"
                text: "Suara Anda terdaftar"
                font: Theme.titleSmall
                color: VeltoColors.ok
            }
            KitButton {
                objectName: "voiceRevokeButton"
                Layout.fillWidth: true
                text: "Cabut & hapus data suara"
                glyph: "delete"
                ink: VeltoColors.bad
                enabled: !voice.busy
                busy: voice.busy
                onClicked: voice.revoke()
            }
            TextLinkButton {
                objectName: "voiceAgainButton"
                text: "Daftar ulang"
                enabled: !voice.busy && !voice.recording
                onClicked: voice.enrolAgain()
            }
        }
        ColumnLayout {
            visible: !voice.enrolled
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceM

            KitCheckRow {
                id: consentBox

                objectName: "voiceConsent"
                Layout.fillWidth: true
                checked: voice.consent
                enabled: !voice.recording && !voice.busy
                text: "Saya setuju sidik suara saya disimpan dan dipakai untuk menandai nama saya di transkrip rapat VELTO."
                Accessible.name: consentBox.text
                onToggled: voice.consent = checked
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                Label {
                    objectName: "voiceReadText"
                    width: parent.width
                    text: "Saya bersedia suara saya dikenali di transkrip rapat VELTO. Hari ini kami membahas pemindaian arsip, jadwal retensi, berita acara serah terima, dan laporan bulanan untuk klien. Satu, dua, tiga, empat, lima, enam, tujuh, delapan, sembilan, sepuluh."
                    wrapMode: Text.Wrap
                    lineHeight: 1.5
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
            ProgressBar {
                visible: voice.busy
                Layout.fillWidth: true
                indeterminate: true
            }
            AccentButton {
                objectName: "voiceRecordButton"
                Layout.fillWidth: true
                text: voice.recording ? "Selesai (" + voice.seconds + " dtk)" : "Rekam & bacakan teks"
                glyph: voice.recording ? "stop" : "mic"
                enabled: voice.consent && !voice.busy
                onClicked: voice.recording ? voice.stop() : voice.start()
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceXl
        }
    }
}
