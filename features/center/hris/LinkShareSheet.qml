import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The desktop has no share sheet: a secure link's text is copied or handed to the mail program.
ActionSheet {
    id: root

    property string text

    signal copied
    // The mail program is handed the link by the screen's state.
    signal emailRequested(string text)

    parent: Overlay.overlay
    title: "Bagikan tautan aman"
    rows: [{
            "id": "copy",
            "label": "Salin tautan",
            "icon": "content_copy"
        }, {
            "id": "email",
            "label": "Kirim lewat email",
            "icon": "mail"
        }]
    onFinished: value => {
        if (value === "copy") {
            CenterUi.copyText(root.text);
            root.copied();
        } else if (value === "email") {
            root.emailRequested(root.text);
        }
    }
}
