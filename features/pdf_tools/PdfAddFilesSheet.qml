import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// Where the next input comes from: the device, the storage, or (for picture tools) the gallery.
VeltoSheet {
    id: root

    required property var screen

    signal driveRequested

    objectName: "pdfAddFilesSheet"
    onFinished: value => {
        if (value === "device")
            root.screen.pickFromDevice();
        else if (value === "drive")
            root.driveRequested();
        else if (value === "gallery")
            root.screen.pickFromGallery();
    }

    SheetAction {
        width: root.width
        glyph: "smartphone"
        label: "Dari perangkat"
        subtitle: "Bisa pilih beberapa berkas"
        onClicked: root.closeWith("device")
    }
    SheetAction {
        width: root.width
        glyph: "cloud"
        label: "Dari VelDrive"
        onClicked: root.closeWith("drive")
    }
    SheetAction {
        width: root.width
        visible: root.screen.tool.gallery === true
        glyph: "photo_library"
        label: "Dari galeri"
        onClicked: root.closeWith("gallery")
    }
}
