import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A small explanatory note under a card of the profile pages.
Label {
    Layout.fillWidth: true
    Layout.leftMargin: Theme.spaceL
    Layout.rightMargin: Theme.spaceL
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    color: VeltoColors.muted
    font: Theme.captionRegular
}
