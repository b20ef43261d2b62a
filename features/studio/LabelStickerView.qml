import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// One label sticker as the sheet shows it: a coloured box with a white border, scaled to fit.
Item {
    id: root

    required property int index
    property var info: ({})

    Component.onCompleted: root.info = PhotoStudio.labelSticker(root.index)

    Rectangle {
        id: box

        anchors.centerIn: parent
        width: row.implicitWidth + 28
        height: row.implicitHeight + 16
        scale: Math.min(root.width / box.width, root.height / box.height)
        radius: 14
        color: root.info.fill ?? Theme.studioBlack
        border.width: 3
        border.color: Theme.studioWhite

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 6

            KitIcon {
                visible: (root.info.icon ?? "").length > 0
                glyph: root.info.icon ?? ""
                size: 22
                tone: Theme.studioWhite
            }
            Label {
                text: root.info.label ?? ""
                textFormat: Text.PlainText
                color: Theme.studioWhite
                font: Theme.studioLabelSticker
            }
        }
    }
}
