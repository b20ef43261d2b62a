import Velto.Center

// "Foto struk": where the receipt images come from; finished carries "camera", "gallery" or
// undefined when dismissed.
ActionSheet {
    title: "Foto struk"
    rows: [
        {
            "id": "camera",
            "label": "Ambil foto",
            "icon": "photo_camera"
        },
        {
            "id": "gallery",
            "label": "Pilih dari galeri",
            "icon": "photo_library"
        }
    ]
}
