import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// Where the one PDF of a tool comes from: "Dari perangkat" or "Dari VelDrive" (downloaded
// under a dialog with its progress). picked carries the EditorSource map; nothing follows
// every other ending.
Item {
    id: root

    signal picked(var source)
    signal nothing

    function ask() {
        sheet.open();
    }

    PdfPickOneState {
        id: pick

        onPicked: source => root.picked(source)
        onNothing: root.nothing()
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    VeltoSheet {
        id: sheet

        objectName: "pdfPickOneSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "device")
                pick.pickDevice();
            else if (value === "drive")
                drivePicker.show(["pdf"]);
            else
                root.nothing();
        }

        MenuRow {
            width: sheet.width
            glyph: "phone_android"
            title: "Dari perangkat"
            tappable: true
            onActivated: sheet.closeWith("device")
        }
        MenuRow {
            objectName: "pdfPickOneFromDrive"
            width: sheet.width
            glyph: "cloud"
            title: "Dari VelDrive"
            tappable: true
            onActivated: sheet.closeWith("drive")
        }
    }
    // Only PDFs are offered; the chosen one downloads behind its progress dialog first.
    EditorDrivePickerSheet {
        id: drivePicker

        objectName: "pdfPickOneDrivePicker"
        parent: Overlay.overlay
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: value => {
            if (value && value.id !== undefined)
                download.start(value);
            else
                root.nothing();
        }
    }
    EditorDownloadDialog {
        id: download

        objectName: "pdfPickOneDownload"
        parent: Overlay.overlay
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: source => {
            if (source)
                root.picked(source);
            else
                root.nothing();
        }
    }
}
