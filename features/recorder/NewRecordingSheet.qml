import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The sheet that starts a recording: the title, server transcription and the speaker count.
VeltoSheet {
    id: root

    property bool transcribeByDefault: true

    signal startRequested(string title, bool transcribe, int speakers)

    function begin() {
        const title = titleField.text;
        const transcribe = transcribeSwitch.checked;
        const speakers = transcribe ? speakerBox.currentIndex === 0 ? 0 : speakerBox.currentIndex + 1 : 0;
        root.closeWith(true);
        root.startRequested(title, transcribe, speakers);
    }

    objectName: "newRecordingSheet"
    onAboutToShow: {
        titleField.clear();
        transcribeSwitch.checked = root.transcribeByDefault;
        speakerBox.currentIndex = 0;
        titleField.forceActiveFocus();
    }

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: "Rekam rapat"
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: "Bisa berjam-jam: audio disimpan per 5 menit di ponsel dan tetap merekam saat layar mati. Lokasi diambil otomatis."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Label {
            Layout.leftMargin: Theme.spaceXl
            text: "Judul rapat (opsional)"
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        TextField {
            id: titleField

            objectName: "newRecordingTitle"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            placeholderText: "mis. Koordinasi mingguan projek"
            Accessible.name: "Judul rapat (opsional)"
            onAccepted: root.begin()
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: "Transkrip & kenali pembicara"
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: "Audio diunggah bertahap ke server VELTO; transkrip \"Pembicara 1, 2, …\" siap setelah rapat."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitSwitch {
                id: transcribeSwitch

                objectName: "newRecordingTranscribe"
                Accessible.name: "Transkrip & kenali pembicara"
            }
        }
        RowLayout {
            visible: transcribeSwitch.checked
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            Label {
                Layout.fillWidth: true
                text: "Jumlah pembicara"
                font: Theme.listTitle
                color: VeltoColors.text
            }
            SpeakerCountBox {
                id: speakerBox

                Accessible.name: "Jumlah pembicara"
                model: ["Otomatis", "2 orang", "3 orang", "4 orang", "5 orang", "6 orang", "7 orang", "8 orang", "9 orang", "10 orang"]
            }
        }
        AccentButton {
            objectName: "startRecordingButton"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            text: "Mulai merekam"
            glyph: "radio_button_checked"
            onClicked: root.begin()
        }
    }
}
