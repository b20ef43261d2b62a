import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// What a tool screen opened without a file shows: a button that asks where the PDF comes from,
// the device or the storage, and hands the file over.
EmptyState {
    id: root

    signal picked(var source)

    glyph: "picture_as_pdf"
    title: "Pilih PDF"
    message: "Ambil PDF dari perangkat atau dari VelDrive."
    hasAction: true
    actionLabel: "Pilih PDF"
    actionGlyph: "folder_open"
    onAction: sheet.open()

    PdfSourcePick {
        id: device

        onPicked: source => root.picked(source)
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    VeltoSheet {
        id: sheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value === "device")
                device.pickDevice();
            else if (value === "drive")
                drivePicker.show(["pdf"]);
        }

        SheetAction {
            width: sheet.width
            glyph: "smartphone"
            label: "Dari perangkat"
            onClicked: sheet.closeWith("device")
        }
        SheetAction {
            width: sheet.width
            glyph: "cloud"
            label: "Dari VelDrive"
            onClicked: sheet.closeWith("drive")
        }
    }
    EditorDrivePickerSheet {
        id: drivePicker

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: value => {
            if (value && value.id !== undefined)
                download.start(value);
        }
    }
    EditorDownloadDialog {
        id: download

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: source => {
            if (source)
                root.picked(source);
        }
    }
}
