import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// "Teks": how many texts there are and "Tambah teks".
ColumnLayout {
    // The editor screen: its colours, its state and its player actions.
    required property Item page

    spacing: Theme.spaceM

    VideoPanelLabel {
        objectName: "videoTextLine"
        Layout.fillWidth: true
        text: page.editor.textLine
    }
    KitButton {
        objectName: "videoAddText"
        Layout.alignment: Qt.AlignLeft
        text: "Tambah teks"
        glyph: "add"
        fill: page.accent
        ink: page.ink
        enabled: page.editor.canAddText
        onClicked: page.editOverlay(-1)
    }
    Item {
        Layout.fillHeight: true
    }
}
