import QtQuick
import QtQuick.Controls
import Velto.Core

// An icon of the kit: a symbol glyph at a size in a colour, hidden from accessibility.
Label {
    id: root

    property string glyph
    property real size: 22
    property color tone: VeltoColors.text

    text: root.glyph
    textFormat: Text.PlainText
    color: root.tone
    font.pixelSize: root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
