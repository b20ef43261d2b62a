import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage's members for an administrator: search, each member's role and state, the pending
// invitations, and "Undang" for a new member.
Item {
    id: root

    signal toast(string message, bool bad)

    objectName: "driveTeamTab"
    Component.onCompleted: teamState.load()

    DriveTeamState {
        id: teamState

        objectName: "driveTeamState"
        onToast: (message, bad) => root.toast(message, bad)
        onConfirmRequested: (id, key, message) => {
            confirm.memberId = id;
            confirm.key = key;
            confirm.message = message;
            confirm.open();
        }
        onInvited: result => {
            inviteResult.outcome = result;
            inviteResult.open();
        }
    }
    ErrorNote {
        visible: teamState.error !== ""
        anchors.top: parent.top
        anchors.margins: Theme.spaceL
        anchors.left: parent.left
        anchors.right: parent.right
        error: teamState.error
        canRetry: true
        onRetry: teamState.load()
    }
    SkeletonList {
        visible: teamState.error === "" && !teamState.loaded
        anchors.top: parent.top
        anchors.margins: Theme.spaceL
        anchors.left: parent.left
        anchors.right: parent.right
        height: 5 * Theme.sizeTap
        rowCount: 5
    }
    Flickable {
        id: list

        objectName: "driveTeamList"
        visible: teamState.error === "" && teamState.loaded
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: list
            onTriggered: teamState.load()
        }

        Column {
            id: content

            width: list.width
            padding: Theme.spaceL
            spacing: Theme.spaceM

            TextField {
                objectName: "driveTeamSearch"
                width: parent.width - 2 * Theme.spaceL
                placeholderText: "Cari anggota…"
                placeholderTextColor: VeltoColors.faint
                color: VeltoColors.text
                leftPadding: searchIcon.x + searchIcon.width + Theme.spaceS
                text: teamState.search
                Accessible.name: "Cari anggota…"
                onTextEdited: teamState.search = text

                KitIcon {
                    id: searchIcon

                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spaceXs
                    glyph: "search"
                    tone: VeltoColors.muted
                }
            }
            SectionHeader {
                objectName: "driveTeamHeader"
                width: parent.width - 2 * Theme.spaceL
                title: teamState.membersHeader
            }
            EmptyNote {
                objectName: "driveTeamEmpty"
                visible: teamState.members.length === 0
                width: parent.width - 2 * Theme.spaceL
                glyph: "person_search"
                title: "Tidak ada anggota"
                message: teamState.emptyMessage
            }
            // The members matching the search, in one card.
            SoftCard {
                visible: teamState.members.length > 0
                width: parent.width - 2 * Theme.spaceL
                implicitHeight: members.implicitHeight

                Column {
                    id: members

                    width: parent.width

                    Repeater {
                        model: teamState.members

                        DriveTeamMemberRow {
                            width: members.width
                            onActivated: memberSheet.show(teamState, modelData.id)
                        }
                    }
                }
            }
            SectionHeader {
                visible: teamState.invites.length > 0
                width: parent.width - 2 * Theme.spaceL
                title: "Undangan tertunda"
            }
            SoftCard {
                visible: teamState.invites.length > 0
                width: parent.width - 2 * Theme.spaceL
                implicitHeight: invites.implicitHeight

                Column {
                    id: invites

                    width: parent.width

                    Repeater {
                        model: teamState.invites

                        MenuRow {
                            required property var modelData
                            required property int index

                            width: invites.width
                            glyph: "mail"
                            title: modelData.title
                            subtitle: modelData.subtitle
                            last: index === teamState.invites.length - 1
                        }
                    }
                }
            }
            Item {
                width: 1
                height: Theme.sizeBigButton + Theme.spaceXl
            }
        }
    }
    KitButton {
        objectName: "driveTeamInvite"
        visible: teamState.error === "" && teamState.loaded
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Undang"
        glyph: "person_add"
        fill: Theme.accent
        ink: Theme.textOnAccent
        // The sheet it opens covers it: its tip does not stay over the sheet.
        ToolTip.visible: hovered && !inviteSheet.visible
        ToolTip.text: "Undang anggota"
        onClicked: inviteSheet.open()
    }
    DriveTeamMemberSheet {
        id: memberSheet
    }
    DriveInviteSheet {
        id: inviteSheet

        team: teamState
    }
    ConfirmDialog {
        id: confirm

        property string memberId
        property string key

        parent: Overlay.overlay
        title: "Nonaktifkan akun?"
        confirmLabel: "Nonaktifkan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                teamState.apply(confirm.memberId, confirm.key);
        }
    }
    DriveInviteResultDialog {
        id: inviteResult

        parent: Overlay.overlay
        team: teamState
    }
}
