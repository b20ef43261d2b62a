pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Engagement
import Velto.Games

// qmllint disable

// Inviting colleagues into the room a game runs: the code to copy or share, the link, single
// colleagues, and the chats to send the invitation into. It finishes with true only from its own
// button once something was sent; dismissed otherwise, it finishes with nothing.
VeltoSheet {
    id: root

    readonly property int sentCount: invite.sentCount

    function show(code: string, gameId: string, gameName: string, isPrivate: bool) {
        invite.code = code;
        invite.gameId = gameId;
        invite.gameName = gameName;
        invite.isPrivate = isPrivate;
        // Each opening starts empty: a chat may be sent the room again in a later sheet.
        search.text = "";
        invite.reset();
        root.open();
    }

    objectName: "gameInviteSheet"
    openFraction: 0.8
    onClosed: invite.forget()

    GameInviteSheetState {
        id: invite

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad, "", "")
    }
    PersonPickerSheet {
        id: people

        onPicked: person => invite.invitePerson(String(person.sub ?? ""), String(person.name ?? ""))
    }
    ColumnLayout {
        width: parent.width
        height: root.bodyHeight
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            Label {
                Layout.fillWidth: true
                text: "Undang teman"
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
            GameRoomVisibilityPill {
                isPrivate: invite.isPrivate
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: invite.intro
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            implicitHeight: codeRow.implicitHeight + Theme.spaceL * 2
            radius: Theme.radiusCard
            color: VeltoColors.paper2

            RowLayout {
                id: codeRow

                anchors.fill: parent
                anchors.margins: Theme.spaceL

                Column {
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: invite.codeLabel

                    Label {
                        text: "KODE ROOM"
                        textFormat: Text.PlainText
                        font: Theme.gameCodeLabel
                        color: VeltoColors.muted
                    }
                    Label {
                        objectName: "inviteCode"
                        width: parent.width
                        text: invite.code
                        textFormat: Text.PlainText
                        font: Theme.gameCode
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 14
                        color: VeltoColors.text
                    }
                }
                RoundIconButton {
                    glyph: Theme.iconCopy
                    tooltip: "Salin kode"
                    fill: Theme.transparent
                    onClicked: invite.copyCode()
                }
                RoundIconButton {
                    glyph: Theme.iconShare
                    tooltip: "Bagikan"
                    fill: Theme.transparent
                    onClicked: invite.share()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            spacing: Theme.spaceM

            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Salin tautan"
                glyph: "link"
                onClicked: invite.copyLink()
            }
            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Undang orang"
                glyph: "person_add"
                fill: VeltoColors.surface
                enabled: !invite.busy
                onClicked: people.pick(invite.invitedSubs, "Undang rekan ke room")
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: invite.invitedText.length > 0
            text: invite.invitedText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
            color: VeltoColors.ok
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Atau kirim ke percakapan VeChat:"
            textFormat: Text.PlainText
            font.bold: true
            color: VeltoColors.text
        }
        ErrorNote {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            visible: invite.error.length > 0
            error: invite.error
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            visible: invite.loading
            rowCount: 4
        }
        KitTextField {
            id: search

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !invite.loading && invite.error.length === 0
            glyph: "search"
            hint: "Cari percakapan"
            onTextEdited: invite.query = text
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !invite.loading && invite.error.length === 0 && invite.conversations.length === 0
            compact: true
            glyph: "forum"
            title: invite.emptyTitle
            message: invite.emptyText
        }
        ListView {
            id: list

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            clip: true
            visible: !invite.loading && invite.error.length === 0
            model: invite.conversations
            spacing: Theme.spaceXs

            delegate: RowLayout {
                id: row

                required property var modelData

                width: list.width
                spacing: Theme.spaceM

                AvatarCircle {
                    size: 44
                    source: row.modelData.avatarUrl
                    initials: row.modelData.initials
                }
                Column {
                    Layout.fillWidth: true

                    Label {
                        width: parent.width
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        color: VeltoColors.text
                    }
                    Label {
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                Badge2 {
                    visible: row.modelData.sent
                    text: "Terkirim"
                    tone: VeltoColors.ok
                }
                ArcSpinner {
                    visible: !row.modelData.sent && row.modelData.busy
                    running: visible
                    implicitWidth: 22
                    implicitHeight: 22
                    Accessible.name: "Mengirim undangan"
                }
                KitButton {
                    objectName: "inviteSend_" + row.modelData.id
                    visible: !row.modelData.sent && !row.modelData.busy
                    text: "Undang"
                    Accessible.name: "Undang " + row.modelData.name
                    fill: VeltoColors.surface
                    buttonHeight: 40
                    enabled: !invite.busy
                    onClicked: invite.send(row.modelData.id)
                }
            }
        }
        KitButton {
            objectName: "inviteDone"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: invite.closeLabel
            onClicked: root.closeWith(invite.sentCount > 0)
        }
    }
}
