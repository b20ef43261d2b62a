// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// A note's picture full size on a dark page, zoomable, with its delete action (asked first).
Rectangle {
    id: root

    property string source

    signal closeRequested
    signal removeRequested

    color: NoteColors.viewerPage()

    RowLayout {
        id: bar

        width: parent.width
        height: Theme.sizeTap + Theme.spaceS

        IconToolButton {
            glyph: Theme.iconBack
            tooltip: "Kembali"
            tone: Theme.lightInk
            onClicked: root.closeRequested()
        }
        Item {
            Layout.fillWidth: true
        }
        IconToolButton {
            objectName: "noteImageDelete"
            glyph: "delete"
            tooltip: "Hapus gambar"
            tone: Theme.lightInk
            onClicked: confirm.open()
        }
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: picture.width * picture.scale
        contentHeight: picture.height * picture.scale
        clip: true

        Image {
            id: picture

            width: root.width
            height: root.height - bar.height
            source: root.source
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            transformOrigin: Item.TopLeft
            Accessible.name: "Gambar catatan"

            PinchHandler {
                minimumScale: 1
                maximumScale: 4
            }
        }
    }
    ConfirmDialog {
        id: confirm

        title: "Hapus gambar?"
        message: "Gambar ini akan dihapus dari catatan."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed) {
                root.closeRequested();
                root.removeRequested();
            }
        }
    }
}
