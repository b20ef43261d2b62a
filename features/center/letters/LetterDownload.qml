import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A Center file download with its progress dialog, then the offer to open or pass it on.
Item {
    id: root

    function download(path: string, fileName: string, mime: string, query: var) {
        offer.download(path, fileName, mime, query);
    }

    DownloadOffer {
        id: offer

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    ActionSheet {
        id: offerSheet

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
                offer.open();
            else if (value === "share")
                offer.share();
        }
    }
    Popup {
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
