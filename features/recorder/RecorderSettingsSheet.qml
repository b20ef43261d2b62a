import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The recorder's settings: automatic server transcription, uploads over Wi-Fi only and, when the
// server offers it, the way into voice enrolment.
VeltoSheet {
    id: root

    // The voice row was tapped: the enrolment sheet opens once this sheet has closed.
    signal voiceEnrollRequested(bool enrolled, string consentVersion)

    objectName: "recorderSettingsSheet"
    title: "Pengaturan perekam"
    onAboutToShow: settings.reload()

    RecorderSettingsState {
        id: settings
    }

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Transkripsi server otomatis"
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: settings.transcribeHint
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
            }
            KitSwitch {
                checked: settings.autoTranscribe
                Accessible.name: "Transkripsi server otomatis"
                onToggled: settings.autoTranscribe = checked
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: settings.voiceEnabled ? 0 : Theme.spaceXl

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Unggah hanya lewat Wi-Fi"
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: "Audio rapat ±15 MB per jam. Bila mati, data seluler juga dipakai."
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
            }
            KitSwitch {
                checked: settings.wifiOnly
                Accessible.name: "Unggah hanya lewat Wi-Fi"
                onToggled: settings.wifiOnly = checked
            }
        }
        MenuRow {
            objectName: "voiceEnrollRow"
            visible: settings.voiceEnabled
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            glyph: "record_voice_over"
            title: "Kenali suara saya"
            subtitle: settings.voiceHint
            tappable: true
            last: true
            onActivated: {
                const enrolled = settings.voiceEnrolled;
                const version = settings.consentVersion;
                root.close();
                root.voiceEnrollRequested(enrolled, version);
            }
        }
    }
}
