import QtQuick
import Velto.Center
import Velto.Core
import Velto.Widgets

// One request in a list: the kind's icon, title, summary, a meta line and the status pill. The
// row's "tile" member (added by the screen state) holds the texts.
RowCard {
    id: root

    required property var request
    readonly property var tile: root.request.tile ?? ({})

    icon: CenterUi.glyph(root.tile.icon ?? "assignment")
    color: CenterUi.tone(root.tile.tone ?? "info")
    title: root.tile.title ?? ""
    subtitle: root.tile.subtitle ?? ""
    meta: root.tile.meta ?? ""
    badge: root.tile.status ?? ""
    badgeColor: CenterUi.tone(root.tile.statusTone ?? "warn")
    tappable: true
}
