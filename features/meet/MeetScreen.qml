pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Meet
import Velto.Widgets

// Delegates and pushed pages reach the screen's objects by id.
// qmllint disable unqualified

// The meetings home: instant meeting, join by link or code, new meeting, and the user's upcoming
// and past meetings with their actions.
Rectangle {
    id: root

    required property var route
    property var menuTile: ({})

    function showInvite(meeting, isModerator, pin) {
        inviteSheet.openFor(meeting, isModerator, pin, "");
    }
    function openResults(tile) {
        if (tile.hasSlug)
            resultsSheet.openFor(tile.slug, tile.title);
    }
    function askAction(word) {
        const texts = {
            "end": ["Akhiri meeting?", "Peserta tidak dapat bergabung lagi dan ruang meeting aktif akan ditutup.", "Akhiri"],
            "cancel": ["Batalkan meeting?", "Peserta tidak dapat bergabung lagi dan ruang meeting aktif akan ditutup.", "Batalkan meeting"],
            "delete": ["Hapus jadwal meeting?", "Jadwal akan hilang dari daftar. Rekaman atau notulensi yang sudah masuk VelDrive tetap aman.", "Hapus"]
        }[word];
        confirm.word = word;
        confirm.title = texts[0];
        confirm.message = texts[1];
        confirm.confirmLabel = texts[2];
        confirm.open();
    }

    objectName: "meetScreen"
    color: VeltoColors.paper
    Component.onCompleted: screen.load()

    MeetScreenState {
        id: screen

        objectName: "meetState"
        onNavigate: location => VeltoOneAppState.router.push(location)
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onInviteRequested: (meeting, isModerator, pin) => root.showInvite(meeting, isModerator, pin)
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: listPage
    }
    Item {
        id: listPage

        BigAppBar {
            id: bar

            objectName: "meetBar"
            width: parent.width
            title: "Velto Meet"

            RoundIconButton {
                objectName: "instantButton"
                glyph: "video_call"
                tooltip: "Meeting sekarang"
                fill: Theme.transparent
                onClicked: VeltoOneAppState.router.push("/meet/now")
            }
            RoundIconButton {
                objectName: "joinButton"
                glyph: "link"
                tooltip: "Gabung dengan tautan/kode"
                fill: Theme.transparent
                onClicked: joinDialog.open()
            }
        }
        MeetList {
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            screenState: screen
            onCreate: pages.push(createPage)
            onOpenTile: tile => screen.open(tile)
            onInviteTile: tile => root.showInvite(tile.meeting, true, "")
            onResultsTile: tile => root.openResults(tile)
            onMenuTile: tile => {
                if (!tile.hasSlug)
                    return;
                root.menuTile = tile;
                tileMenu.open();
            }
        }
        AccentButton {
            objectName: "newMeeting"
            ink: Theme.white
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceXl
            fullWidth: false
            text: "Meeting baru"
            glyph: Theme.iconAdd
            onClicked: pages.push(createPage)
        }
    }
    Component {
        id: createPage

        MeetCreatePage {
            onCancelled: pages.pop()
            onCreated: (meeting, pin, startNow) => {
                pages.pop();
                screen.created(meeting, pin, startNow);
            }
        }
    }
    MeetTileMenu {
        id: tileMenu

        tile: root.menuTile
        onChosen: word => {
            if (word === "copy")
                screen.copyLink(root.menuTile);
            else if (word === "invite")
                root.showInvite(root.menuTile.meeting, root.menuTile.upcoming, "");
            else if (word === "results")
                root.openResults(root.menuTile);
            else
                root.askAction(word);
        }
    }
    ConfirmDialog {
        id: confirm

        property string word

        objectName: "meetConfirm"
        cancelLabel: "Kembali"
        destructive: true
        onAnswered: yes => {
            if (yes)
                screen.act(confirm.word, root.menuTile);
        }
    }
    MeetJoinDialog {
        id: joinDialog

        host: screen.meetHost
        onJoin: text => screen.joinTyped(text)
    }
    MeetInviteSheet {
        id: inviteSheet

        onChatInvite: meeting => chatSheet.openFor(meeting)
    }
    MeetChatInviteSheet {
        id: chatSheet

        onToast: message => toasts.show(message, false, "", null)
    }
    MeetResultsSheet {
        id: resultsSheet

        onOpenDrive: file => {
            preview.file = file;
            preview.open();
        }
        onFollowups: (slug, title) => followupsSheet.openFor(slug, title)
    }
    FollowupsSheet {
        id: followupsSheet

        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onFinished: resultsSheet.followupsClosed()
    }
    // A file of the results opens as a page over the whole window, the results sheet included;
    // closing it shows the sheet again.
    Popup {
        id: preview

        // A page over the window, on an opaque ground of its own: the style draws one through a
        // shadow effect that the software renderer leaves out.
        background: Rectangle {
            color: VeltoColors.paper
        }

        property var file: ({})

        objectName: "drivePreviewPopup"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        // Escape closes the page, not the sheet beneath it.
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape

        contentItem: DrivePreviewScreen {
            file: preview.file
            onBack: preview.close()
        }
    }
    ToastHost {
        id: toasts
    }
}
