import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Tanya Velto AI" for a text: what the assistant should do with it.
VeltoSheet {
    id: root

    property bool singleLink: false

    function ask(link) {
        root.singleLink = link;
        root.open();
    }

    title: "Tanya Velto AI"

    Repeater {
        model: [{
                "id": "summary",
                "label": root.singleLink ? "Ringkas halaman ini" : "Ringkas",
                "icon": "short_text"
            }, {
                "id": "translate",
                "label": "Terjemahkan",
                "icon": "translate"
            }, {
                "id": "extract",
                "label": "Ekstrak poin penting",
                "icon": "checklist"
            }, {
                "id": "ask",
                "label": "Tanya bebas",
                "icon": "chat_bubble_outline"
            }]

        MenuRow {
            required property var modelData

            width: root.width
            glyph: modelData.icon
            title: modelData.label
            tappable: true
            onActivated: root.closeWith(modelData.id)
        }
    }
}
