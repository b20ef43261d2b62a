import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Personal

// A downloaded file offered under its name: "Buka" or "Bagikan / simpan"; dismissed, the file
// is removed at once.
ActionSheet {
    id: root

    required property PersonalFiles files

    objectName: "fileOfferSheet"
    parent: Overlay.overlay
    rows: [
        {
            "id": "open",
            "label": "Buka",
            "icon": "open_in_new"
        },
        {
            "id": "share",
            "label": "Bagikan / simpan",
            "icon": "share"
        }
    ]
    onFinished: value => {
        if (value === "open")
            root.files.open();
        else if (value === "share")
            root.files.share();
        else
            root.files.dismiss();
    }
}
