import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The gallery's top: the album row, the album's description, and the state of the content when
// there is no grid (loading, failed, empty).
Column {
    id: root

    required property DriveGalleryState gallery

    signal createAlbum

    ListView {
        objectName: "driveAlbumRow"
        width: parent.width
        height: 140
        orientation: ListView.Horizontal
        spacing: Theme.spaceM
        leftMargin: Theme.spaceL
        rightMargin: Theme.spaceL
        topMargin: Theme.spaceM
        clip: true
        model: root.gallery.albums
        boundsBehavior: Flickable.StopAtBounds

        delegate: DriveAlbumTile {
            onChosen: id => root.gallery.select(id)
        }
        footer: Item {
            visible: root.gallery.canCreate
            width: visible ? 96 + Theme.spaceM : 0
            height: 76

            AbstractButton {
                id: create

                objectName: "driveAlbumNew"
                x: Theme.spaceM
                width: 96
                height: 76
                Accessible.name: "Album baru"
                onClicked: root.createAlbum()

                background: Rectangle {
                    radius: Theme.radiusCard
                    color: create.hovered ? Theme.hover : Theme.transparent
                    border.width: create.visualFocus ? Theme.sizeFocusRing : 1
                    border.color: create.visualFocus ? Theme.focusRing : VeltoColors.line
                }
                contentItem: Column {
                    spacing: Theme.spaceXxs
                    topPadding: Theme.spaceM

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: "add"
                        tone: VeltoColors.text
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Album baru"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    Label {
        visible: root.gallery.description !== ""
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        bottomPadding: Theme.spaceS
        text: root.gallery.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    Grid {
        objectName: "driveGallerySkeleton"
        visible: root.gallery.loading
        columns: 3
        spacing: 3
        Accessible.name: "Memuat"

        Repeater {
            model: root.gallery.loading ? 12 : 0

            Skeleton {
                width: (root.width - 6) / 3
                height: width
            }
        }
    }
    ErrorState {
        visible: !root.gallery.loading && root.gallery.error !== ""
        width: parent.width
        error: root.gallery.error
        canRetry: true
        onRetry: root.gallery.load(false)
    }
    EmptyState {
        objectName: "driveGalleryEmpty"
        visible: !root.gallery.loading && root.gallery.error === "" && root.gallery.empty
        width: parent.width
        glyph: root.gallery.albumId === "" ? "photo_library" : "photo_album"
        title: root.gallery.albumId === "" ? "Belum ada foto/video" : "Album masih kosong"
        message: root.gallery.albumId === "" ? "Foto dan video yang diunggah ke VelDrive tampil di sini." : "Tambahkan foto atau video dari VelDrive."
        hasAction: root.gallery.canManage
        actionLabel: "Tambah media"
        actionGlyph: "add_photo_alternate"
        onAction: root.gallery.addMedia()
    }
}
