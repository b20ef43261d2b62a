import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One tax type's share of the period: its total, what is not yet paid in or reported; a tap
// filters the list to the type (again: all types).
SoftCard {
    id: root

    // {code, label, icon, tone, count, total, unpaid, unpaidOpen, unreported, unreportedOpen,
    // selected}
    property var card: ({})
    readonly property color typeTone: CenterUi.tone(root.card.tone ?? "info")

    width: 172
    innerPadding: Theme.spaceM
    tappable: true
    accessibleLabel: (root.card.label ?? "") + (root.card.selected ? ", dipilih" : "")

    background: Rectangle {
        radius: Theme.radiusCard
        color: VeltoColors.surface
        border.width: root.card.selected ? Theme.sizeFieldFocused : 1
        border.color: root.card.selected ? root.typeTone : VeltoColors.lineSoft
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Rectangle {
                Layout.preferredWidth: Theme.sizeIcon
                Layout.preferredHeight: Theme.sizeIcon
                radius: Theme.radiusTag
                color: VeltoColors.tint(root.typeTone, 0.12)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.card.icon ?? ""
                    size: Theme.sizeIconTiny
                    tone: root.typeTone
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.card.label ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.badgeLabel
                color: root.typeTone
            }
            Label {
                text: root.card.count ?? "0"
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                Accessible.name: (root.card.count ?? "0") + " catatan"
            }
        }
        Label {
            text: root.card.total ?? ""
            textFormat: Text.PlainText
            font: Theme.titleMediumBold
            color: VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            text: root.card.unpaid ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.captionRegular
            color: root.card.unpaidOpen ? VeltoColors.warn : VeltoColors.ok
        }
        Label {
            Layout.fillWidth: true
            text: root.card.unreported ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.captionRegular
            color: root.card.unreportedOpen ? VeltoColors.warn : VeltoColors.ok
        }
    }
}
