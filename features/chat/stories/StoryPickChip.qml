import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets

// A white stadium chip on the empty media canvas: an icon and a choice.
AbstractButton {
    id: root

    property string glyph

    Accessible.role: Accessible.Button
    Accessible.name: root.text
    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10

    background: Rectangle {
        radius: height / 2
        color: "white"
        opacity: root.hovered ? 0.9 : 1
    }
    contentItem: RowLayout {
        spacing: 6

        KitIcon {
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: "#141414"
        }
        Label {
            text: root.text
            textFormat: Text.PlainText
            color: "#141414"
            font: Theme.sans(13.5, Font.Bold, 0)
        }
    }
}
