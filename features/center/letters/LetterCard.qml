import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// One letter in a letter list: direction tile, subject, number line, status, date, type,
// confidentiality, signing progress and attachments; an optional footer row below.
SoftCard {
    id: root

    required property var letter
    property Component footer: null
    readonly property var card: LettersUi.card(root.letter)

    innerPadding: Theme.spaceML
    cornerRadius: Theme.radiusFab
    tappable: true
    accessibleLabel: root.card.title

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                Layout.alignment: Qt.AlignTop // qmllint disable
                radius: Theme.radiusNote
                color: VeltoColors.tint(LettersUi.tone(root.card.tone))
                Accessible.ignored: true

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.card.icon
                    size: Theme.sizeIcon
                    tone: LettersUi.tone(root.card.tone)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    objectName: "letterTitle"
                    Layout.fillWidth: true
                    text: root.card.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.numberLine
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            LetterStatusPill {
                Layout.alignment: Qt.AlignTop // qmllint disable
                status: root.card.status
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            CenterIcon {
                name: "calendar_today"
                size: Theme.sizeIconTiny
                tone: VeltoColors.faint
            }
            Label {
                text: root.card.date
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceS
                visible: root.card.typeName.length > 0
                text: root.card.typeName
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                Layout.fillWidth: root.card.typeName.length === 0
            }
            Badge2 {
                visible: root.card.confidential
                text: root.card.confLabel
                tone: LettersUi.confidentialityColor(root.card.confKey)
            }
            Row {
                visible: root.card.signers > 0
                spacing: Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: root.card.signText

                CenterIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "draw"
                    size: Theme.sizeIconTiny
                    tone: root.card.signed === root.card.signers ? VeltoColors.ok : VeltoColors.faint
                }
                Label {
                    objectName: "letterSigners"
                    text: root.card.signed + "/" + root.card.signers
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: root.card.signed === root.card.signers ? VeltoColors.ok : VeltoColors.muted
                }
            }
            Row {
                visible: root.card.attachments > 0
                spacing: Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: root.card.attachments + " lampiran"

                CenterIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "attach_file"
                    size: Theme.sizeIconTiny
                    tone: VeltoColors.faint
                }
                Label {
                    text: root.card.attachments
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
        }
        Loader {
            Layout.fillWidth: true
            active: root.footer !== null
            visible: active
            sourceComponent: root.footer
        }
    }
}
