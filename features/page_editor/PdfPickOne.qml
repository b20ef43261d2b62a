import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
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
                drivePicker.show([], "Pilih dari VelDrive", "", false, "documents");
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
            width: sheet.width
            glyph: "cloud"
            title: "Dari VelDrive"
            tappable: true
            onActivated: sheet.closeWith("drive")
        }
    }
    DriveFilePickerSheet {
        id: drivePicker

        parent: Overlay.overlay
        onFinished: value => {
            if (value && value.length > 0)
                pick.pickDrive(value[0]);
            else if (value && value.id)
                pick.pickDrive(value);
            else
                root.nothing();
        }
    }
    Popup {
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: pick.downloading
        closePolicy: Popup.NoAutoClose
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        padding: Theme.spaceXl

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        contentItem: ColumnLayout {
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: "Mengunduh " + pick.downloadName
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            ProgressBar {
                Layout.fillWidth: true
                indeterminate: pick.progress < 0
                value: Math.max(0, pick.progress)
            }
        }
    }
}
