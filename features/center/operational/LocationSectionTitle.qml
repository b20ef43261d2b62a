import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A section title of the location form, in capitals in the small label style.
Label {
    Layout.topMargin: Theme.spaceSM
    textFormat: Text.PlainText
    color: VeltoColors.muted
    font: Theme.labelSmall
    Accessible.role: Accessible.Heading
}
