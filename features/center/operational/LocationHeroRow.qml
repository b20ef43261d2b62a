import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A line of the location's header card: a small icon in the kraft colour and a light text.
RowLayout {
    id: root

    property string glyph
    property string text

    spacing: Theme.spaceS

    CenterIcon {
        Layout.alignment: Qt.AlignTop // qmllint disable
        name: root.glyph
        size: Theme.sizeIconTiny
        tone: VeltoColors.kraft
    }
    Label {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.35
        color: Theme.textOnDark
        font: Theme.bodyMedium
    }
}
