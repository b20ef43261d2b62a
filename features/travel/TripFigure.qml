import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One figure of a card: a small label over a large one-line value that shrinks to fit.
ColumnLayout {
    id: root

    property string label
    property string value
    property color tone: VeltoColors.text

    spacing: Theme.spaceXxs

    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
    Label {
        Layout.fillWidth: true
        text: root.value
        textFormat: Text.PlainText
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        font: Theme.titleMedium
        color: root.tone
    }
}
