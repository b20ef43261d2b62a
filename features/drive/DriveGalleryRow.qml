import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One row of the gallery grid: a month's header with its count, or up to three square tiles.
Item {
    id: row

    required property string kind
    required property string label
    required property int count
    required property var tiles

    signal open(string id)
    signal menu(string id)

    readonly property real side: (row.width - 6) / 3

    implicitHeight: row.kind === "header" ? head.implicitHeight : row.side + 3

    RowLayout {
        id: head

        visible: row.kind === "header"
        x: Theme.spaceL
        width: row.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            topPadding: Theme.spaceL
            bottomPadding: Theme.spaceS
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            topPadding: Theme.spaceL
            bottomPadding: Theme.spaceS
            text: row.count
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
    }
    Row {
        visible: row.kind === "tiles"
        spacing: 3

        Repeater {
            model: row.kind === "tiles" ? row.tiles : []

            AbstractButton {
                id: tile

                required property var modelData

                objectName: "driveMedia_" + tile.modelData.id
                width: row.side
                height: row.side
                Accessible.role: Accessible.Button
                Accessible.name: tile.modelData.label
                Accessible.description: "opsi"
                onClicked: row.open(tile.modelData.id)
                onPressAndHold: row.menu(tile.modelData.id)

                background: Rectangle {
                    color: VeltoColors.paper2
                    border.width: tile.visualFocus ? Theme.sizeFocusRing : 0
                    border.color: Theme.focusRing
                }
                contentItem: Item {
                    Image {
                        id: thumb

                        anchors.fill: parent
                        source: tile.modelData.thumb
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: Math.max(32, Math.round(row.side * Screen.devicePixelRatio))
                        asynchronous: true
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: thumb.status === Image.Error
                        glyph: "broken_image"
                        tone: VeltoColors.muted
                    }
                    KitIcon {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: Theme.spaceXs
                        visible: tile.modelData.video
                        glyph: "play_circle"
                        size: 20
                        tone: Theme.cropInk
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: row.menu(tile.modelData.id)
                }
            }
        }
    }
}
