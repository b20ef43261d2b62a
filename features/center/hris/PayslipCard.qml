import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One payslip of the history: period, number and day, its state, the three amounts and the
// PDF mark; a tap opens the PDF unless the slip is void or already opening.
SoftCard {
    id: root

    // {id, title, subtitle, voided, gross, deductions, net, opening}
    property var slip: ({})

    signal open(string id)

    innerPadding: Theme.spaceML
    tappable: !root.slip.voided && !root.slip.opening
    accessibleLabel: root.slip.title ?? ""
    onTapped: root.open(root.slip.id)

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.tint(VeltoColors.accentCenter, VeltoColors.isDark ? 0.192 : 0.12)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "receipt_long"
                    tone: VeltoColors.accentCenter
                }
            }
            Column {
                Layout.fillWidth: true

                Label {
                    width: parent.width
                    text: root.slip.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    text: root.slip.subtitle ?? ""
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                }
            }
            Badge2 {
                text: root.slip.voided ? "Dibatalkan" : "Terbit"
                tone: root.slip.voided ? VeltoColors.bad : VeltoColors.ok
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [["Bruto", root.slip.gross, false], ["Potongan", root.slip.deductions, false], ["Diterima", root.slip.net, true]]

                delegate: Column {
                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1

                    Label {
                        text: parent.modelData[0]
                        textFormat: Text.PlainText
                        font: Theme.sans(11.5, Font.Normal, 0)
                        color: VeltoColors.muted
                    }
                    Label {
                        text: parent.modelData[1] ?? ""
                        textFormat: Text.PlainText
                        font: Theme.sans(13.5, parent.modelData[2] ? Font.ExtraBold : Font.DemiBold, 0)
                        color: parent.modelData[2] ? VeltoColors.ok : VeltoColors.text
                    }
                }
            }
            BusyIndicator {
                visible: root.slip.opening === true
                Layout.preferredWidth: Theme.sizeSpinnerSmall
                Layout.preferredHeight: Theme.sizeSpinnerSmall
            }
            KitIcon {
                visible: root.slip.opening !== true
                glyph: "picture_as_pdf"
                size: Theme.sizeIconMedium
                tone: VeltoColors.muted
            }
        }
    }
}
