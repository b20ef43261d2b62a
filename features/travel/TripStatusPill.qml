import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// A trip's status as a pill in its colour; on the dark header the text is light.
Pill {
    id: root

    TravelScreenState {
        id: looks
    }

    property string status
    property bool onDark: false
    readonly property var look: looks.statusPill(root.status)

    text: root.look.label
    foreground: root.onDark ? Theme.textOnDark : root.look.color
    background: root.onDark ? VeltoColors.tint(Theme.textOnDark, 0.14) : VeltoColors.tint(root.look.color)
}
