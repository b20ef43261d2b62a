import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A line of small explanatory text in the options form.
Label {
    textFormat: Text.PlainText
    font: Theme.bodySmall
    color: VeltoColors.muted
    wrapMode: Text.Wrap
}
