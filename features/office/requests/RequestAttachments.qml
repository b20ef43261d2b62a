pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The files picked for a new request: a tile per file with its remove button and, below five,
// the add tile.
Column {
    id: root

    // {heading, note, files [{path, pdf, url}], canAdd, addLabel}
    property var attachment: ({})

    signal add
    signal remove(int index)

    spacing: Theme.spaceS

    SectionHeader {
        title: root.attachment.heading ?? ""
    }
    Label {
        visible: (root.attachment.note ?? "").length > 0
        width: root.width
        text: root.attachment.note ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
    Flow {
        width: root.width
        spacing: Theme.spaceS

        Repeater {
            model: root.attachment.files ?? []

            delegate: Item {
                id: file

                required property var modelData
                required property int index

                objectName: "attachment_" + file.index
                width: Theme.sizeThumb * 0.7
                height: width

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusNote
                    clip: true
                    color: VeltoColors.paper2

                    KitIcon {
                        anchors.centerIn: parent
                        visible: file.modelData.pdf
                        glyph: "picture_as_pdf"
                        tone: VeltoColors.bad
                    }
                    Image {
                        visible: !file.modelData.pdf
                        anchors.fill: parent
                        source: file.modelData.pdf ? "" : file.modelData.url
                        sourceSize: Qt.size(200, 0) // qmllint disable
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
                RoundIconButton {
                    objectName: "removeAttachment_" + file.index
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: -Theme.spaceXs
                    width: Theme.sizeIcon
                    height: Theme.sizeIcon
                    iconSize: Theme.sizeIconTiny
                    glyph: Theme.iconClose
                    tooltip: "Hapus lampiran"
                    onClicked: root.remove(file.index)
                }
            }
        }
        AbstractButton {
            id: addTile

            objectName: "addAttachment"
            visible: root.attachment.canAdd ?? false
            width: Theme.sizeThumb * 0.7
            height: width
            Accessible.name: root.attachment.addLabel ?? ""
            onClicked: root.add()

            background: Rectangle {
                radius: Theme.radiusNote
                // Under the pointer the tile shows it can be pressed, as the kit's chips do.
                color: addTile.hovered || addTile.down ? VeltoColors.paper2 : VeltoColors.surface
                border.width: Theme.sizeHairline
                border.color: VeltoColors.line
            }
            contentItem: Column {
                spacing: Theme.spaceXs
                topPadding: Theme.spaceL

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: "add_a_photo"
                    tone: VeltoColors.muted
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tambah"
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
}
