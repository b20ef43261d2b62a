pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Sending a meeting's link to chosen conversations and people in VeChat.
VeltoSheet {
    id: root

    signal toast(string message)

    function openFor(meeting: var) {
        search.text = "";
        invites.open(meeting);
        root.open();
    }

    objectName: "chatInviteSheet"
    // 80 % of the window, whatever item the sheet is declared in; the list fills what the
    // heading, the search and the button leave.
    openFraction: 0.8

    MeetChatInviteState {
        id: invites

        objectName: "chatInviteState"
        onDone: message => {
            root.close();
            root.toast(message);
        }
    }
    component PickRow: KitCheckDelegate {
        id: row

        required property var entry
        property bool person: false

        Layout.fillWidth: true
        // Drawn by the row below; the text names the row for assistive technology.
        text: row.entry.name
        checked: row.entry.chosen
        enabled: !invites.sending
        onClicked: row.person ? invites.togglePerson(row.entry.id, row.entry.name) : invites.toggleConversation(row.entry.id, row.entry.name)

        contentItem: RowLayout {
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: 38
                implicitHeight: 38
                radius: 19
                color: row.entry.color

                Label {
                    anchors.centerIn: parent
                    text: row.entry.initials
                    textFormat: Text.PlainText
                    font: Theme.labelMedium
                    color: Theme.textOnDark
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: row.entry.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: row.entry.line
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
    }

    ColumnLayout {
        width: parent.width
        height: root.bodyHeight
        spacing: Theme.spaceS

        MeetSheetHeader {
            Layout.fillWidth: true
            title: "Undang lewat VeChat"
            subtitle: "Kirim tautan meeting ke kontak atau grup"
        }
        TextField {
            id: search

            objectName: "chatInviteSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            placeholderText: "Cari percakapan atau orang"
            leftPadding: 40
            onTextEdited: invites.search(search.text)

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.muted
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: invites.loading
            rowCount: 4
        }
        Item {
            Layout.fillHeight: true
            visible: invites.loading
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !invites.loading
            contentHeight: list.implicitHeight
            clip: true

            ColumnLayout {
                id: list

                width: parent.width
                spacing: 0

                ErrorNote {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spaceL
                    visible: invites.failure.length > 0
                    error: invites.failure
                    canRetry: !invites.sending
                    onRetry: invites.retry()
                }
                EmptyNote {
                    objectName: "chatInviteEmpty"
                    Layout.fillWidth: true
                    visible: invites.failure.length === 0 && invites.conversations.length === 0 && invites.people.length === 0
                    glyph: "search_off"
                    title: invites.emptyTitle
                    message: invites.emptyMessage
                }
                Label {
                    Layout.leftMargin: Theme.spaceL
                    visible: invites.conversations.length > 0
                    text: "PERCAKAPAN"
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: VeltoColors.muted
                }
                Repeater {
                    model: invites.conversations

                    delegate: PickRow {
                        required property var modelData

                        entry: modelData
                    }
                }
                Label {
                    Layout.leftMargin: Theme.spaceL
                    visible: invites.people.length > 0
                    text: "ORANG"
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: VeltoColors.muted
                }
                Repeater {
                    model: invites.people

                    delegate: PickRow {
                        required property var modelData

                        entry: modelData
                        person: true
                    }
                }
            }
        }
        AccentButton {
            objectName: "chatInviteSend"
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            text: invites.chosenCount > 0 ? "Kirim undangan (" + invites.chosenCount + ")" : "Pilih penerima"
            glyph: Theme.iconSend
            enabled: invites.chosenCount > 0
            busy: invites.sending
            onClicked: invites.send()
        }
    }
}
