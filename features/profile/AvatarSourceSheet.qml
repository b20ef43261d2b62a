import QtQuick
import QtQuick.Controls
import Velto.Widgets

// Where the new profile photo comes from: the camera or the picture library. finished carries
// true for the camera, false for the library, undefined when the sheet was closed otherwise.
VeltoSheet {
    id: root

    objectName: "avatarSourceSheet"
    parent: Overlay.overlay

    MenuRow {
        objectName: "avatarSourceCamera"
        width: root.width
        glyph: "photo_camera"
        title: "Ambil foto"
        tappable: true
        onActivated: root.closeWith(true)
    }
    MenuRow {
        objectName: "avatarSourceGallery"
        width: root.width
        glyph: "photo_library"
        title: "Pilih dari galeri"
        tappable: true
        last: true
        onActivated: root.closeWith(false)
    }
    Item {
        width: root.width
        height: Theme.spaceXxl
    }
}
