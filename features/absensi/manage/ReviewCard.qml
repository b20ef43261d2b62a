import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// One exception to review: who and when, the times, the chips, the reasons, the attachment and,
// for a reviewer who may decide, "Tolak" and "Setujui".
SoftCard {
    id: root

    // ReviewTabState.cards[i]
    required property var card

    signal decide(string decision)

    tappable: true
    cornerRadius: Theme.radiusCard
    innerPadding: Theme.spaceM
    accessibleLabel: root.card.accessible

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            AvatarCircle {
                size: 36
                initials: root.card.initials
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "reviewName"
                    Layout.fillWidth: true
                    text: root.card.name
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.dateLine
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Label {
                objectName: "reviewTimes"
                text: root.card.times
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: VeltoColors.text
            }
        }
        ExceptionBadges {
            Layout.fillWidth: true
            chips: root.card.badges
        }
        Label {
            objectName: "reviewReason"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.reason
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            objectName: "reviewMissed"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.missedLine
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        RowLayout {
            visible: root.card.attachment === true
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "attach_file"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            Label {
                text: "Ada lampiran"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.card.canReview === true
            spacing: Theme.spaceS

            KitButton {
                objectName: "reviewReject"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: 44
                ink: VeltoColors.bad
                text: "Tolak"
                onClicked: root.decide("reject")
            }
            KitButton {
                objectName: "reviewApprove"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: 44
                fill: VeltoColors.ok
                ink: Theme.lightInk
                text: "Setujui"
                onClicked: root.decide("approve")
            }
        }
    }
}
