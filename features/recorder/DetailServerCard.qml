import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The server transcription: the offer, the progress of a running job, or its failure.
SoftCard {
    id: root

    required property RecordingDetailScreenState detail
    readonly property var card: root.detail.serverCard

    objectName: "serverCard"
    visible: root.card.visible === true
    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            visible: root.card.offer === true
            Layout.fillWidth: true
            spacing: Theme.spaceM

            KitIcon {
                glyph: "record_voice_over"
                tone: RecorderUi.tone("accent", VeltoColors.isDark)
            }
            Label {
                Layout.fillWidth: true
                text: root.card.text ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            KitButton {
                objectName: "transcribeButton"
                text: "Transkripsi"
                fill: RecorderUi.tone("accent", VeltoColors.isDark)
                ink: RecorderUi.tone("onAccent", VeltoColors.isDark)
                enabled: root.card.canStart === true
                onClicked: root.detail.startServerTranscription(false)
            }
        }
        Label {
            objectName: "serverStatus"
            visible: root.card.offer === false
            Layout.fillWidth: true
            text: root.card.line ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleSmall
            color: root.card.failed === true ? VeltoColors.bad : VeltoColors.text
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        ProgressBar {
            visible: root.card.offer === false && root.card.showBar === true
            Layout.fillWidth: true
            indeterminate: (root.card.bar ?? -1) < 0
            value: Math.max(0, root.card.bar ?? 0)
        }
        Label {
            visible: root.card.offer === false && root.card.showBar === true
            Layout.fillWidth: true
            text: root.card.hint ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        TextLinkButton {
            objectName: "serverRetry"
            visible: root.card.failed === true
            Layout.alignment: Qt.AlignRight
            text: "Coba lagi"
            glyph: Theme.iconRetry
            onClicked: root.detail.startServerTranscription(true)
        }
    }
}
