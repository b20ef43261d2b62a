import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The application's interviews: kind, time, status, place and interviewer, the score and the
// recommendation, the notes, with joining and the result button. Plain positioners: the cards
// are made anew with every reload of the record.
Column {
    id: root

    required property var rows
    property bool canManage: false

    signal resultRequested(var row)

    spacing: Theme.spaceS

    EmptyNote {
        width: root.width
        visible: root.rows.length === 0
        glyph: "edit_calendar"
        title: "Belum ada jadwal"
        message: "Jadwalkan psikotes, interview HR, interview user, atau tes teknis."
    }
    Repeater {
        model: root.rows

        SoftCard {
            id: card

            required property var modelData

            width: root.width
            implicitHeight: body.implicitHeight + 2 * Theme.spaceM

            Column {
                id: body

                x: Theme.spaceL
                y: Theme.spaceM
                width: card.width - 2 * Theme.spaceL
                spacing: Theme.spaceXs

                Item {
                    width: parent.width
                    height: Math.max(tile.height, heading.implicitHeight)

                    Rectangle {
                        id: tile

                        width: 38
                        height: 38
                        radius: Theme.radiusNote
                        color: VeltoColors.tint(VeltoColors.info)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: card.modelData.online ? "videocam" : "apartment"
                            tone: VeltoColors.info
                        }
                    }
                    Column {
                        id: heading

                        x: tile.width + Theme.spaceM
                        width: parent.width - x - status.width - Theme.spaceS
                        anchors.verticalCenter: parent.verticalCenter

                        Label {
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            width: parent.width
                            text: card.modelData.when
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    Badge2 {
                        id: status

                        anchors.right: parent.right
                        anchors.top: parent.top
                        visible: text !== ""
                        text: card.modelData.statusLabel
                        tone: card.modelData.statusTone
                    }
                }
                Repeater {
                    model: [{
                            "glyph": "place",
                            "text": card.modelData.location
                        }, {
                            "glyph": "person",
                            "text": card.modelData.interviewer
                        }].filter(line => line.text !== "")

                    Row {
                        id: line

                        required property var modelData

                        width: body.width
                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: line.modelData.glyph
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.muted
                        }
                        Label {
                            width: line.width - Theme.sizeIconSmall - line.spacing
                            text: line.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
                Flow {
                    width: parent.width
                    visible: card.modelData.score !== "" || card.modelData.recommendation !== ""
                    spacing: Theme.spaceXs

                    Badge2 {
                        visible: card.modelData.score !== ""
                        text: "Nilai " + card.modelData.score
                        tone: card.modelData.scoreTone
                    }
                    Badge2 {
                        visible: card.modelData.recommendation !== ""
                        text: card.modelData.recommendationLabel
                        tone: card.modelData.recommendationTone
                    }
                }
                Label {
                    width: parent.width
                    visible: text !== ""
                    text: card.modelData.notes
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                }
                Row {
                    spacing: Theme.spaceS
                    visible: card.modelData.canJoin || (root.canManage && card.modelData.id !== "")

                    AccentButton {
                        objectName: "interviewJoin"
                        visible: card.modelData.canJoin
                        fullWidth: false
                        text: "Gabung"
                        glyph: "videocam"
                        onClicked: CareersUi.openMeeting(card.modelData.joinUrl)
                    }
                    KitButton {
                        objectName: "interviewResult"
                        visible: root.canManage && card.modelData.id !== ""
                        buttonHeight: 44
                        text: card.modelData.resultLabel
                        onClicked: root.resultRequested(card.modelData)
                    }
                }
            }
        }
    }
}
