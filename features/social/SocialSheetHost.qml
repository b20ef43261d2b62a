import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// The sheets and dialogs a social page opens over a post: one of each for the whole page, so
// that a card (made and dropped as the list scrolls) only asks for them.
Item {
    id: root

    property var menuCard: null
    property Post menuPost: null

    function comments(post: Post) {
        commentsSheet.openFor(post);
    }
    function share(post: Post) {
        shareSheet.openFor(post);
    }
    function likers(post: Post) {
        peopleSheet.openFor(post, false);
    }
    function viewers(post: Post) {
        peopleSheet.openFor(post, true);
    }
    function report(postId: string, commentId: string) {
        reportSheet.openFor(postId, commentId);
    }
    function openImage(post: Post, index: int) {
        const media = post.media[index];
        if (!media)
            return;
        imageViewer.attachmentId = media.attachmentId;
        imageViewer.title = "Foto dari " + post.userName;
        imageViewer.open();
    }
    // The options of a post card (card: its PostCardState) or a reel (its ReelPageState).
    function postMenu(card: var, post: Post) {
        root.menuCard = card;
        root.menuPost = post;
        options.items = card.menuItems();
        options.open();
    }
    function confirmDelete(title: string, message: string, then: var) {
        confirm.title = title;
        confirm.message = message;
        confirm.then = then;
        confirm.open();
    }

    OptionsSheet {
        id: options

        objectName: "postOptionsSheet"
        onFinished: key => {
            const card = root.menuCard;
            const post = root.menuPost;
            if (key === undefined || !card || !post)
                return;
            if (key === "share")
                root.share(post);
            else if (key === "save")
                card.save();
            else if (key === "report")
                root.report(post.id, "");
            else if (key === "viewers")
                root.viewers(post);
            else if (key === "comments")
                card.toggleComments();
            else if (key === "edit") {
                editDialog.value = post.caption;
                editDialog.open();
            } else if (key === "delete")
                root.confirmDelete(post.reel ? "Hapus Reels?" : "Hapus postingan?", "Postingan, suka, dan komentarnya tidak akan tampil lagi.", () => card.deleteReel ? card.deleteReel() : card.deletePost());
            else if (key === "remove") {
                if (post.reel)
                    card.takeDown();
                else {
                    takeDownDialog.value = "Melanggar pedoman komunitas VELTO";
                    takeDownDialog.open();
                }
            } else if (key === "restore")
                card.restore();
        }
    }
    TextFieldDialog {
        id: editDialog

        title: "Edit keterangan"
        hint: "Tulis keterangan…"
        confirmLabel: "Simpan"
        onAnswered: (ok, text) => {
            if (ok && root.menuCard)
                root.menuCard.editCaption(text);
        }
    }
    TextFieldDialog {
        id: takeDownDialog

        objectName: "takeDownDialog"
        title: "Turunkan postingan?"
        label: "Alasan (dikirim ke pemilik)"
        confirmLabel: "Turunkan"
        destructive: true
        onAnswered: (ok, text) => {
            if (ok && root.menuCard)
                root.menuCard.takeDown(text);
        }
    }
    ConfirmDialog {
        id: confirm

        property var then: null

        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: ok => {
            if (ok && confirm.then)
                confirm.then();
        }
    }
    CommentsSheet {
        id: commentsSheet

        host: root
    }
    ShareSheet {
        id: shareSheet
    }
    PeopleSheet {
        id: peopleSheet
    }
    ReportSheet {
        id: reportSheet
    }
    Popup {
        id: imageViewer

        property string attachmentId
        property string title

        objectName: "postImageViewer"
        parent: Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        padding: 0
        background: Rectangle {
            color: Theme.cropBackground
        }

        SocialImage {
            anchors.fill: parent
            color: Theme.cropBackground
            attachmentId: imageViewer.attachmentId
            fillMode: Image.PreserveAspectFit
            decodeWidth: 2048
            Accessible.name: imageViewer.title
        }
        RoundIconButton {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.spaceL
            glyph: Theme.iconClose
            tooltip: "Tutup"
            fill: Theme.fade(Theme.nearBlack, 0.4)
            ink: Theme.textOnDark
            onClicked: imageViewer.close()
        }
    }
}
