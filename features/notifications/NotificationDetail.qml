import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The selected notification in full, beside the list on wide windows.
Rectangle {
    id: root

    property var tile: ({})

    signal openTile(string id)
    signal deleteTile(string id)

    objectName: "notificationDetail"
    color: VeltoColors.paper

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spaceXl
        clip: true

        Column {
            id: column

            x: Theme.spaceXl
            y: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceL

            Row {
                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    width: 48
                    height: 48
                    radius: 14
                    color: VeltoColors.tint(root.tile.tone ?? VeltoColors.ink3, 0.12)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: root.tile.glyph ?? ""
                        size: 24
                        tone: root.tile.tone ?? VeltoColors.ink3
                    }
                }
                Column {
                    width: parent.width - 48 - deleteButton.width - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter

                    Label {
                        width: parent.width
                        text: root.tile.kindLabel ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.muted
                        font: Theme.labelMedium
                    }
                    Label {
                        visible: text.length > 0
                        width: parent.width
                        text: root.tile.longDate ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                RoundIconButton {
                    id: deleteButton

                    objectName: "detailDelete"
                    glyph: "delete_outline"
                    tooltip: "Hapus"
                    onClicked: root.deleteTile(root.tile.id)
                }
            }
            TextEdit {
                objectName: "detailTitle"
                width: parent.width
                text: root.tile.title ?? ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: VeltoColors.text
                font.family: Theme.headlineSmall.family
                font.pixelSize: Theme.headlineSmall.pixelSize
                font.weight: Font.Bold
            }
            TextEdit {
                visible: text.length > 0
                width: parent.width
                text: root.tile.body ?? ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: VeltoColors.text
                font: Theme.bodyLarge
            }
            Badge2 {
                visible: (root.tile.badge ?? "").length > 0
                text: root.tile.badge ?? ""
                tone: root.tile.tone ?? VeltoColors.info
            }
            AccentButton {
                objectName: "detailOpen"
                visible: root.tile.hasRoute ?? false
                fullWidth: false
                text: "Buka"
                glyph: "open_in_new"
                onClicked: root.openTile(root.tile.id)
            }
        }
    }
}
