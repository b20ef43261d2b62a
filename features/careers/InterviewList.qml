import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The application's interviews: kind, time, place, status and result, with joining and the
// result button.
ColumnLayout {
    id: root

    required property var rows
    property bool canManage: false

    signal resultRequested(var row)

    spacing: Theme.spaceS

    EmptyNote {
        Layout.fillWidth: true
        visible: root.rows.length === 0
        glyph: "event"
        title: "Belum ada jadwal"
        message: "Jadwalkan psikotes, interview HR, interview user, atau tes teknis."
    }
    Repeater {
        model: root.rows

        SoftCard {
            id: card

            required property var modelData

            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 2 * Theme.spaceM

            ColumnLayout {
                id: body

                x: Theme.spaceL
                y: Theme.spaceM
                width: card.width - 2 * Theme.spaceL
                spacing: Theme.spaceXs

                RowLayout {
                    Layout.fillWidth: true

                    KitIcon {
                        glyph: "record_voice_over"
                        tone: VeltoColors.info
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                    Badge2 {
                        text: card.modelData.statusLabel
                        tone: card.modelData.statusTone
                    }
                }
                Label {
                    text: card.modelData.when + " · " + card.modelData.where
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Label {
                    visible: card.modelData.interviewer !== ""
                    text: card.modelData.interviewer
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Label {
                    visible: card.modelData.score !== ""
                    text: "Nilai " + card.modelData.score
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                }
                RowLayout {
                    TextLinkButton {
                        visible: card.modelData.joinUrl !== "" && card.modelData.status === "dijadwalkan"
                        text: "Gabung"
                        glyph: "videocam"
                        onClicked: CareersUi.openMeeting(card.modelData.joinUrl)
                    }
                    TextLinkButton {
                        objectName: "interviewResult"
                        visible: root.canManage
                        text: card.modelData.resultLabel
                        onClicked: root.resultRequested(card.modelData)
                    }
                }
            }
        }
    }
}
