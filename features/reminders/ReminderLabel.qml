import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A section title of the reminder editor, upper-cased, read as a heading.
Label {
    id: root

    bottomPadding: 8
    textFormat: Text.PlainText
    color: VeltoColors.muted
    font.pointSize: Theme.labelSmall.pointSize
    font.family: Theme.labelSmall.family
    font.weight: Theme.labelSmall.weight
    font.capitalization: Font.AllUppercase
    Accessible.role: Accessible.Heading
}
