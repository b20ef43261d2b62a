import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Share
import Velto.Widgets

// qmllint disable

// "Simpan ke VelDrive": the space, the folder and, for one file, its stored name. Closes with
// {"folder", "label", "isPrivate", "names"}.
VeltoSheet {
    id: root

    property string payloadSummary
    property string payloadSize
    property int fileCount: 0
    property string firstPath
    property string firstName

    function ask() {
        place.start();
        nameField.text = root.firstName;
        root.open();
    }

    objectName: "shareDriveSheet"

    ShareDrivePickState {
        id: place

        objectName: "shareDrivePlace"
        // The folders may arrive after the sheet was dismissed: no folder tree then.
        onFoldersReady: {
            if (root.opened)
                folderSheet.show(place.folders, place.rootLabel, "Simpan ke folder", place.folder);
        }
        onFailed: text => {
            if (root.opened)
                VeltoOneAppState.showToast(text, true);
        }
    }
    Label {
        x: Theme.spaceL
        text: "Simpan ke VelDrive"
        textFormat: Text.PlainText
        font: Theme.titleMedium
        color: VeltoColors.text
    }
    Label {
        x: Theme.spaceL
        text: root.payloadSummary + " · " + root.payloadSize
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.ink3
    }
    BusyIndicator {
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        visible: place.loading
        running: place.loading
    }
    ErrorState {
        width: root.width
        visible: !place.loading && place.error.length > 0
        error: place.error
    }
    Column {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM
        visible: !place.loading && place.error.length === 0

        SegmentedControl {
            width: parent.width
            options: [{
                    "value": false,
                    "label": "Workspace",
                    "enabled": place.canEdit
                }, {
                    "value": true,
                    "label": "Pribadi"
                }]
            value: place.isPrivate
            onSelected: value => place.isPrivate = value
        }
        MenuRow {
            objectName: "shareDriveFolder"
            width: parent.width
            glyph: "folder"
            title: place.folderTitle
            subtitle: "Ketuk untuk memilih folder"
            tappable: true
            last: true
            onActivated: place.pickFolder()
        }
        KitTextField {
            id: nameField

            objectName: "shareDriveName"
            width: parent.width
            visible: root.fileCount === 1
            label: "Nama berkas"
        }
        AccentButton {
            objectName: "shareDriveUpload"
            width: parent.width
            text: place.uploadLabel(root.fileCount)
            onClicked: root.closeWith({
                    "folder": place.folder,
                    "label": place.label(),
                    "isPrivate": place.isPrivate,
                    "names": root.fileCount === 1 ? place.namesFor(root.firstPath, root.firstName, nameField.text) : ({})
                })
        }
        Item {
            width: 1
            height: Theme.spaceL
        }
    }
    FolderTreeSheet {
        id: folderSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined && root.opened)
                place.chooseFolder(String(value));
        }
    }
}
