import QtQuick
import Velto.Center

// The public link of a delivery order: share, copy or open it.
ActionSheet {
    id: root

    property string link

    objectName: "publicLinkSheet"
    title: "Tautan publik"
    rows: [
        {
            "id": "share",
            "label": "Bagikan tautan",
            "subtitle": root.link,
            "icon": "share"
        },
        {
            "id": "copy",
            "label": "Salin tautan",
            "icon": "content_copy"
        },
        {
            "id": "open",
            "label": "Buka di browser",
            "icon": "open_in_new"
        }
    ]
}
