import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// One tile of the album row: the cover (or the icon), the name and the number of media; the
// selected album is ringed in the accent colour.
AbstractButton {
    id: tile

    required property var modelData

    signal chosen(string id)

    readonly property bool selected: tile.modelData.selected

    objectName: "driveAlbum_" + tile.modelData.name
    width: 96
    height: 120
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: tile.modelData.name
    Accessible.checkable: true
    Accessible.checked: tile.selected
    onClicked: tile.chosen(tile.modelData.id)

    background: null
    contentItem: Column {
        spacing: Theme.spaceXs

        Rectangle {
            width: 96
            height: 76
            radius: Theme.radiusCard
            color: VeltoColors.paper2
            clip: true
            border.width: tile.selected ? 2.4 : (tile.visualFocus ? Theme.sizeFocusRing : 0)
            border.color: tile.selected ? Theme.accent : Theme.focusRing

            Behavior on border.width  {
                NumberAnimation {
                    duration: Theme.motionNormal
                }
            }
            KitIcon {
                anchors.centerIn: parent
                visible: cover.status !== Image.Ready
                glyph: tile.modelData.id === "" ? "photo_library" : "photo_album"
                tone: VeltoColors.muted
            }
            Image {
                id: cover

                anchors.fill: parent
                anchors.margins: parent.border.width
                visible: cover.status === Image.Ready
                source: tile.modelData.thumb
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 96
                asynchronous: true
            }
        }
        Label {
            width: 96
            text: tile.modelData.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.caption.family
            font.pixelSize: Theme.caption.pixelSize
            font.weight: tile.selected ? Font.Bold : Font.Normal
            color: VeltoColors.text
        }
        Label {
            visible: tile.modelData.count !== ""
            width: 96
            text: tile.modelData.count
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.helper
            color: VeltoColors.muted
        }
    }
}
