import QtQuick
import Velto.Core
import Velto.Widgets

// A button of the note editor's toolbar: its icon, its label as the tooltip.
IconToolButton {
    iconSize: 22
    tone: VeltoColors.text
}
