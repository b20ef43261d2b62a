import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The public link of a delivery order: what holding it allows, then share, copy or open it.
ActionSheet {
    id: root

    // What the sheet says of the link (anyone holding it can open the letter, since and until).
    property string note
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

    Label {
        objectName: "publicLinkNote"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        bottomPadding: Theme.spaceS
        text: root.note
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.bodySmall
        color: VeltoColors.warn
    }
}
