import QtQuick
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// One vehicle in the hub's list: its plate and label; tappable where it may be opened.
SoftCard {
    id: root

    required property var vehicle

    implicitHeight: row.implicitHeight
    accessibleLabel: root.vehicle.plate ?? ""

    MenuRow {
        id: row

        width: root.width
        glyph: root.vehicle.type === "motor" ? "two_wheeler" : "directions_car"
        tone: root.vehicle.ownership === "kantor" ? VeltoColors.info : VeltoColors.ink3
        title: root.vehicle.plate ?? ""
        subtitle: [root.vehicle.label ?? "", root.vehicle.fuelLabel ?? ""].filter(part => part.length > 0).join(" · ")
        tappable: root.tappable
        last: true
        onActivated: root.tapped()
    }
}
