import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A small heading above a group of option controls.
Label {
    textFormat: Text.PlainText
    font: Theme.listTitle
    color: VeltoColors.text
    topPadding: Theme.spaceS
}
