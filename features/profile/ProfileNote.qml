import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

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
