import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The mark of a holiday an administrator changed, which the automatic updates leave alone.
KitIcon {
    id: root

    glyph: "lock"
    size: 18
    tone: VeltoColors.muted
    ToolTip.visible: hover.hovered
    ToolTip.text: "Diubah admin, tidak ditimpa otomatis"
    Accessible.name: "Diubah admin, tidak ditimpa otomatis"

    HoverHandler {
        id: hover
    }
}
