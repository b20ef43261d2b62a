import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The head of an item's page: kind and status, the title, the due date with the days left and
// the amount (or why it is hidden).
SoftCard {
    id: root

    // {icon, tone, kindLabel, statusLabel, statusTone, title, due, chip, chipTone, amountHidden,
    // amount}
    required property var header

    innerPadding: Theme.spaceL
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: column

        width: root.availableWidth
        spacing: Theme.spaceSM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.tint(InsightsUi.color(root.header.tone ?? "ink3"))
                Accessible.ignored: true

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.header.icon ?? ""
                    tone: InsightsUi.color(root.header.tone ?? "ink3")
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.header.kindLabel ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
            Badge2 {
                text: root.header.statusLabel ?? ""
                tone: InsightsUi.color(root.header.statusTone ?? "muted")
            }
        }
        Label {
            objectName: "itemTitle"
            Layout.fillWidth: true
            text: root.header.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitIcon {
                glyph: "event"
                tone: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.header.due ?? ""
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Badge2 {
                visible: (root.header.chip ?? "").length > 0
                text: root.header.chip ?? ""
                tone: InsightsUi.color(root.header.chipTone ?? "muted")
            }
        }
        RowLayout {
            visible: root.header.amountHidden === true
            spacing: Theme.spaceS

            KitIcon {
                glyph: "visibility_off"
                tone: VeltoColors.muted
            }
            Label {
                text: "Nilai disembunyikan (butuh akses keuangan)"
                textFormat: Text.PlainText
                font.italic: true
                font.pixelSize: Theme.bodySmall.pixelSize
                color: VeltoColors.muted
            }
        }
        Label {
            visible: (root.header.amount ?? "").length > 0
            text: root.header.amount ?? ""
            textFormat: Text.PlainText
            font: Theme.headlineSmall
            color: VeltoColors.ok
        }
    }
}
