import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The "Ekspor" button of a list: asks for a format when the list offers several, names the file
// after the list and the time, downloads it with a progress dialog and offers to open or pass
// it on.
IconToolButton {
    id: root

    // The export endpoint (a Center path), the formats in display order, the file name's first
    // part, and the list's current filter map (bound, so the file matches what the list shows).
    property string path
    property var formats: []
    property string baseName
    property var filter: ({})

    function start(format: string) {
        offer.exportTo(root.path, root.baseName, format, root.filter ?? {});
    }

    objectName: "exportAction"
    glyph: "download"
    tooltip: "Ekspor"
    onClicked: {
        if (root.formats.length === 1) {
            root.start(root.formats[0]);
            return;
        }
        formatSheet.rows = root.formats.map(format => ({
                    "id": format,
                    "label": offer.formatLabel(format),
                    "icon": format === "pdf" ? "picture_as_pdf" : "table_chart"
                }));
        formatSheet.open();
    }

    DownloadOffer {
        id: offer

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
        onToast: (message, bad) => toast.show(message, bad, "", null)
    }
    ActionSheet {
        id: formatSheet

        objectName: "exportSheet"
        parent: Overlay.overlay
        title: "Ekspor"
        onFinished: value => {
            if (value !== undefined)
                root.start(value);
        }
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
    // The progress dialog belongs to this download: it shows exactly while it runs.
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
    ToastHost {
        id: toast

        parent: Overlay.overlay
        anchors.fill: parent
    }
}
