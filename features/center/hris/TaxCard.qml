import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One tax record in the register: type and period, counterparty, the two marks and the proof,
// the amount and the due date (red and "Terlambat" when overdue).
SoftCard {
    id: root

    // {id, icon, tone, typeLabel, period, title, description, pay, rep, proof, amount, due,
    // overdue}
    property var card: ({})
    readonly property color typeTone: CenterUi.tone(root.card.tone ?? "info")

    signal opened

    innerPadding: Theme.spaceML
    tappable: true
    accessibleLabel: root.card.title ?? ""
    onTapped: root.opened()

    RowLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignTop // qmllint disable
            Layout.preferredWidth: Theme.sizeRowIcon
            Layout.preferredHeight: Theme.sizeRowIcon
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.typeTone, 0.12)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.card.icon ?? ""
                size: Theme.sizeIcon - 1
                tone: root.typeTone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXsS

                Badge2 {
                    text: root.card.typeLabel ?? ""
                    tone: root.typeTone
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.period ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.card.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                visible: (root.card.description ?? "").length > 0
                Layout.fillWidth: true
                text: root.card.description ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXsS

                Badge2 {
                    text: root.card.pay ? root.card.pay.text : ""
                    tone: CenterUi.tone((root.card.pay || {}).tone ?? "warn")
                }
                Badge2 {
                    text: root.card.rep ? root.card.rep.text : ""
                    tone: CenterUi.tone((root.card.rep || {}).tone ?? "warn")
                }
                Badge2 {
                    visible: root.card.proof === true
                    text: "Bukti"
                    tone: VeltoColors.info
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop // qmllint disable
            spacing: Theme.spaceXs

            Label {
                Layout.alignment: Qt.AlignRight // qmllint disable
                text: root.card.amount ?? ""
                textFormat: Text.PlainText
                font: Theme.sans(15, Font.Bold, 0)
                color: VeltoColors.text
            }
            RowLayout {
                visible: (root.card.due ?? "").length > 0
                Layout.alignment: Qt.AlignRight // qmllint disable
                spacing: Theme.spaceXxs

                KitIcon {
                    glyph: root.card.overdue ? "alarm" : "calendar_today"
                    size: Theme.sizeIconTiny
                    tone: root.card.overdue ? VeltoColors.bad : VeltoColors.muted
                }
                Label {
                    text: root.card.due ?? ""
                    textFormat: Text.PlainText
                    font: root.card.overdue ? Theme.caption : Theme.captionRegular
                    color: root.card.overdue ? VeltoColors.bad : VeltoColors.muted
                }
            }
            Badge2 {
                visible: root.card.overdue === true
                Layout.alignment: Qt.AlignRight // qmllint disable
                text: "Terlambat"
                tone: VeltoColors.bad
            }
        }
    }
}
