import QtQuick
import Velto.Center

// Where the files of a request come from: finished carries "camera", "gallery" or "file".
ActionSheet {
    objectName: "attachmentSources"
    rows: [{
            "id": "camera",
            "label": "Foto dengan kamera",
            "icon": "photo_camera"
        }, {
            "id": "gallery",
            "label": "Dari galeri",
            "icon": "photo_library"
        }, {
            "id": "file",
            "label": "Berkas PDF / gambar",
            "icon": "attach_file"
        }]
}
