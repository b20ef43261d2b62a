import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// Downloads a stored project document behind a progress dialog and offers it to open or pass
// on.
Item {
    id: root

    signal toast(string message, bool bad)

    // request: {path, fileName, mime, query}.
    function start(request: var) {
        offer.download(request.path, request.fileName, request.mime, request.query);
    }

    DownloadOffer {
        id: offer

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
        onToast: (message, bad) => root.toast(message, bad)
    }
    ActionSheet {
        id: offerSheet

        objectName: "fileOfferSheet"
        parent: Overlay.overlay
        rows: [{
                "id": "open",
                "label": "Buka",
                "icon": "open_in_new"
            }, {
                "id": "share",
                "label": "Bagikan / simpan",
                "icon": "share"
            }]
        onFinished: value => {
            if (value === "open")
                offer.open();
            else if (value === "share")
                offer.share();
        }
    }
    Popup {
        objectName: "downloadProgress"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: offer.active
        closePolicy: Popup.NoAutoClose
        padding: Theme.spaceXxl
        width: Theme.sizeProgressDialog

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        contentItem: Column {
            spacing: Theme.spaceML

            Label {
                text: "Menyiapkan berkas…"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.listTitle
            }
            ProgressBar {
                width: parent.width
                indeterminate: offer.progress <= 0
                value: offer.progress
            }
        }
    }
}
