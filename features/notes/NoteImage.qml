// qmllint disable

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One picture of a note in the editor's strip: 132 wide and high, cropped; a tap opens it in the
// viewer.
AbstractButton {
    id: root

    property string source

    signal openRequested

    implicitWidth: 132
    implicitHeight: 132
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Buka gambar catatan"
    onClicked: root.openRequested()

    background: Item {}
    contentItem: Item {
        Image {
            id: picture

            anchors.fill: parent
            source: root.source
            sourceSize.width: 264
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            layer.enabled: true
            Accessible.name: "Gambar catatan"
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            visible: picture.status === Image.Error
            color: VeltoColors.paper2

            KitIcon {
                anchors.centerIn: parent
                glyph: "broken_image"
                tone: VeltoColors.faint
            }
        }
    }
}
