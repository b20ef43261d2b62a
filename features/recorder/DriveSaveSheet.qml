import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The options of a save to the company drive: who sees it, whether the audio goes along and
// whether the DOCX carries the transcript.
VeltoSheet {
    id: root

    required property RecordingDetailScreenState detail
    property var options: ({})
    property string visibility: "private"

    // Opens the sheet with the options the page worked out.
    function openWith(given: var) {
        root.options = given;
        root.visibility = "private";
        audio.checked = given.includeAudio === true;
        transcript.checked = false;
        root.open();
    }

    objectName: "driveSaveSheet"
    title: "Simpan ke VelDrive"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.options.folder ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        SegmentedControl {
            objectName: "driveVisibility"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            value: root.visibility
            options: [{
                    "value": "private",
                    "label": "Pribadi",
                    "glyph": "lock"
                }, {
                    "value": "workspace",
                    "label": "Workspace",
                    "glyph": "group"
                }]
            onSelected: value => root.visibility = value
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            Label {
                Layout.fillWidth: true
                text: "Sertakan audio rekaman"
                wrapMode: Text.Wrap
                font: Theme.listTitle
                color: audio.enabled ? VeltoColors.text : VeltoColors.faint
            }
            KitSwitch {
                id: audio

                objectName: "driveAudio"
                enabled: root.options.audioAvailable === true
                Accessible.name: "Sertakan audio rekaman"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Lampirkan transkrip di DOCX"
                    wrapMode: Text.Wrap
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: "Transkrip selalu disimpan juga sebagai .txt"
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitSwitch {
                id: transcript

                objectName: "driveTranscript"
                Accessible.name: "Lampirkan transkrip di DOCX"
            }
        }
        AccentButton {
            objectName: "driveSaveButton"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            text: "Simpan"
            glyph: "cloud_upload"
            onClicked: {
                const visibility = root.visibility;
                const withAudio = audio.checked && audio.enabled;
                const withTranscript = transcript.checked;
                root.close();
                root.detail.confirmSaveToDrive(visibility, withAudio, withTranscript);
            }
        }
    }
}
