import QtQuick
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One compliance item as a row card: kind icon, title, parties, due date, days left and status;
// while candidates are being selected the icon shows whether this one is chosen.
RowCard {
    id: root

    required property var item
    property bool showStatus: false
    property bool selecting: false
    property bool selected: false
    readonly property var tile: InsightsUi.complianceTile(root.item, root.showStatus)

    icon: root.selecting ? (root.selected ? "check_circle" : "radio_button_unchecked") : root.tile.icon
    color: root.selecting ? (root.selected ? VeltoColors.info : VeltoColors.muted) : InsightsUi.color(root.tile.tone)
    title: root.tile.title
    subtitle: root.tile.subtitle
    meta: root.tile.meta
    badge: root.tile.badge
    badgeColor: InsightsUi.color(root.tile.badgeTone || "info")
    trailing: root.tile.chip
    trailingColor: InsightsUi.color(root.tile.chipTone)
    trailingBadge: true
    highlighted: root.selected
    tappable: true
    accessibleLabel: root.selecting ? root.tile.title + (root.selected ? ", Dipilih" : ", Belum dipilih") : root.tile.title
}
