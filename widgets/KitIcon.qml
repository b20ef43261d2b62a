import QtQuick
import Velto.Core

// An icon of the kit: one glyph of the program's icon font, given by its name (Theme's icon
// names), at a size in a colour; hidden from accessibility.
Text {
    id: root

    // The glyph's name in the icon font ("lock", "send").
    property string glyph
    property real size: Theme.sizeIcon
    property color tone: VeltoColors.text

    text: root.glyph
    textFormat: Text.PlainText
    color: root.tone
    font.family: Theme.iconFamily
    font.pixelSize: root.size
    font.capitalization: Font.MixedCase
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
