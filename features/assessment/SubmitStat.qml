import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One row of the submit question: an icon in a colour, a label and a value.
RowLayout {
    id: root

    property string glyph
    property color tone: VeltoColors.text
    property string label
    property string value

    spacing: Theme.spaceM

    KitIcon {
        Layout.topMargin: Theme.spaceXs
        Layout.bottomMargin: Theme.spaceXs
        glyph: root.glyph
        size: 18
        tone: root.tone
    }
    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: Theme.sans(14, Font.Normal, 0)
        color: VeltoColors.text
    }
    Label {
        text: root.value
        textFormat: Text.PlainText
        font: Theme.sans(14, Font.ExtraBold, 0)
        color: VeltoColors.text
    }
}
