import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A list of actions in a sheet: each item {key, label, glyph, bad} closes it with its key.
VeltoSheet {
    id: root

    property var items: []

    parent: Overlay.overlay

    Column {
        width: root.width

        Repeater {
            model: root.items

            KitItemDelegate {
                id: row

                required property var modelData

                objectName: "option_" + row.modelData.key
                width: root.width
                text: row.modelData.label
                Accessible.name: row.modelData.label
                onClicked: root.closeWith(row.modelData.key)
                contentItem: Row {
                    spacing: Theme.spaceL

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: row.modelData.glyph
                        tone: row.modelData.bad ? VeltoColors.bad : VeltoColors.text
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        color: row.modelData.bad ? VeltoColors.bad : VeltoColors.text
                        font: Theme.bodyLarge
                    }
                }
            }
        }
        Item {
            width: 1
            height: Theme.spaceL
        }
    }
}
