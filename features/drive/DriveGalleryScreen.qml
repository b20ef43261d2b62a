import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage's photos and videos by month, and the albums grouping them. Albums only list
// stored files: nothing here deletes a file.
Rectangle {
    id: root

    // Set when the router shows the gallery on a route of its own; closing then goes back.
    property var route: null

    signal closed

    function openFile(file) {
        preview.file = file;
        preview.active = true;
    }

    objectName: "driveGalleryScreen"
    color: VeltoColors.paper
    Component.onCompleted: galleryState.init()
    Keys.onEscapePressed: bar.back()

    DriveGalleryState {
        id: galleryState

        objectName: "driveGalleryState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onConfirmRequested: message => {
            confirm.message = message;
            confirm.open();
        }
        onPickRequested: existing => picker.show(existing)
    }
    BigAppBar {
        id: bar

        objectName: "driveGalleryBar"
        width: parent.width
        title: galleryState.title
        canGoBack: true
        onBack: {
            if (root.route)
                VeltoOneAppState.router.pop();
            else
                root.closed();
        }

        RoundIconButton {
            visible: galleryState.canManage
            glyph: "add_photo_alternate"
            tooltip: "Tambah media"
            fill: Theme.transparent
            onClicked: galleryState.addMedia()
        }
        RoundIconButton {
            id: albumMenuButton

            visible: galleryState.canManage
            glyph: "more_vert"
            tooltip: "Menu album"
            fill: Theme.transparent
            onClicked: albumMenu.popupUnder(albumMenuButton)
        }
    }
    KitMenu {
        id: albumMenu

        objectName: "driveAlbumMenu"
        entries: [{
                "action": "delete",
                "glyph": "delete",
                "label": "Hapus album",
                "danger": true
            }]
        onFinished: value => {
            if (value === "delete")
                galleryState.askDeleteAlbum();
        }
    }
    ListView {
        id: list

        objectName: "driveGalleryList"
        // Under the picker the grid is out of sight and out of the accessibility tree.
        visible: !picker.visible
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: galleryState.loading || galleryState.error !== "" ? null : galleryState.rows
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: list
            onTriggered: galleryState.refresh()
        }

        header: DriveGalleryHead {
            width: ListView.view.width
            gallery: galleryState
            onCreateAlbum: albumDialog.openNew()
        }
        delegate: DriveGalleryRow {
            width: ListView.view.width
            onOpen: id => root.openFile(galleryState.file(id))
            onMenu: id => itemSheet.show(galleryState.itemMenu(id), id)
        }
        footer: Column {
            width: ListView.view.width

            Item {
                visible: galleryState.showsLoader
                width: parent.width
                height: visible ? Theme.sizeTap : 0

                BusyIndicator {
                    anchors.centerIn: parent
                    width: Theme.sizeSpinnerSmall
                    height: Theme.sizeSpinnerSmall
                    running: parent.visible
                }
            }
            Item {
                width: 1
                height: 24
            }
        }
        // The loader at the end asks for the next page as it comes into view.
        onContentYChanged: {
            if (galleryState.showsLoader && list.contentY + list.height >= list.contentHeight - Theme.sizeTap)
                galleryState.load(true);
        }
        onContentHeightChanged: list.contentYChanged()
    }
    DriveAlbumDialog {
        id: albumDialog

        parent: Overlay.overlay
        onAccepted: galleryState.createAlbum(albumDialog.name, albumDialog.description)
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus album?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                galleryState.deleteAlbum();
        }
    }
    DriveMediaSheet {
        id: itemSheet

        onFinished: value => {
            if (value === "open")
                root.openFile(galleryState.file(itemSheet.mediumId));
            else if (value === "remove")
                galleryState.removeItem(itemSheet.mediumId);
        }
    }
    DriveMediaPicker {
        id: picker

        anchors.fill: parent
        z: 5
        onPicked: ids => galleryState.addPicked(ids)
    }
    Loader {
        id: preview

        property var file: ({})

        anchors.fill: parent
        active: false
        z: 10

        sourceComponent: DrivePreviewScreen {
            file: preview.file
            onBack: preview.active = false
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
        z: 20
    }
}
