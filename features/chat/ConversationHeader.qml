import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor the state's members.
// qmllint disable

// The conversation's bar: back, photo, name and status line, search and calls; or, while
// searching, the search field with the hit position and the steps between hits.
Rectangle {
    id: root

    required property ConversationScreenState conv

    implicitHeight: 60
    // The bar is drawn in the chat's own look, like the page under it.
    color: root.conv.look.surface
    Material.foreground: root.conv.look.text

    AttachSheetState {
        id: groupCall

        conv: root.conv
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceXs
        anchors.rightMargin: Theme.spaceS
        spacing: Theme.spaceS
        visible: !root.conv.searchOpen

        KitToolButton {
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: Theme.iconBack
            ToolTip.visible: hovered
            ToolTip.text: "Kembali"
            Accessible.name: "Kembali"
            onClicked: root.conv.close()
        }
        ChatAvatar {
            objectName: "conversationAvatar"
            name: root.conv.title
            source: root.conv.picture
            online: root.conv.online
            size: 38
            group: root.conv.group
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            // The name takes all the room the bell mark leaves, cut only when that is too little.
            Row {
                id: titleRow

                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    objectName: "conversationTitle"
                    width: Math.min(implicitWidth, titleRow.width - (mutedMark.visible ? mutedMark.width + titleRow.spacing : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.conv.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                    color: root.conv.look.text
                    Accessible.role: Accessible.Heading
                }
                KitIcon {
                    id: mutedMark

                    objectName: "mutedMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.conv.muted
                    glyph: "notifications_off"
                    size: Theme.sizeIconTiny
                    tone: root.conv.look.muted
                    Accessible.name: "Dibisukan"
                }
            }
            Label {
                objectName: "conversationSubtitle"
                Layout.fillWidth: true
                text: root.conv.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.captionRegular
                // Someone typing, or the other side online, reads in the success colour.
                color: root.conv.typingVisible || root.conv.subtitle === "online" ? root.conv.look.ok : root.conv.look.muted
            }
            // The whole title opens the info screen, and says where it leads.
            Accessible.role: Accessible.Button
            Accessible.name: root.conv.title
            Accessible.description: root.conv.group ? "Buka info grup" : "Buka profil"
            Accessible.onPressAction: root.conv.openInfo()
            HoverHandler {
                id: titleHover

                cursorShape: Qt.PointingHandCursor
            }
            ToolTip.visible: titleHover.hovered
            ToolTip.delay: Theme.motionTooltipDelay
            ToolTip.text: root.conv.group ? "Buka info grup" : "Buka profil"
            TapHandler {
                onTapped: root.conv.openInfo()
            }
        }
        KitToolButton {
            objectName: "videoCallButton"
            visible: !root.conv.ai
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: "videocam"
            ToolTip.visible: hovered
            ToolTip.text: "Panggilan video"
            Accessible.name: "Panggilan video"
            // A group meets through the meeting link the chat server hands out.
            onClicked: root.conv.group ? groupCall.run("meeting") : root.conv.openCall("video")
        }
        KitToolButton {
            objectName: "audioCallButton"
            visible: !root.conv.ai && !root.conv.group
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: "call"
            ToolTip.visible: hovered
            ToolTip.text: "Panggilan suara"
            Accessible.name: "Panggilan suara"
            onClicked: root.conv.openCall("audio")
        }
        KitToolButton {
            id: overflowButton

            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: "more_vert"
            Accessible.name: "Menu lainnya"
            onClicked: overflow.popupUnder(overflowButton)

            KitMenu {
                id: overflow

                objectName: "conversationOverflow"
                entries: [
                    {
                        "action": "search",
                        "glyph": "search",
                        "label": "Cari"
                    },
                    {
                        "action": "info",
                        "glyph": "info",
                        "label": root.conv.group ? "Info grup" : "Lihat profil"
                    },
                    {
                        "action": "notifications",
                        "glyph": "notifications",
                        "label": "Notifikasi"
                    },
                    {
                        "action": "appearance",
                        "glyph": "palette",
                        "label": "Tampilan chat"
                    },
                    {
                        "action": "meet",
                        "glyph": "videocam",
                        "label": root.conv.group ? "Meeting sekarang dengan grup ini" : "Meeting sekarang",
                        "visible": !root.conv.ai
                    },
                    {
                        "action": "calls",
                        "glyph": "call",
                        "label": "Riwayat panggilan",
                        "visible": !root.conv.ai
                    },
                    {
                        "action": "refresh",
                        "glyph": "refresh",
                        "label": "Muat ulang"
                    }
                ]
                onFinished: value => {
                    if (value === "search")
                        root.conv.openSearch();
                    else if (value === "info")
                        root.conv.openInfo();
                    else if (value === "notifications")
                        root.conv.openNotifications();
                    else if (value === "appearance")
                        fullPage.show("ChatAppearanceScreen.qml");
                    else if (value === "meet")
                        root.conv.startMeeting();
                    else if (value === "calls")
                        root.conv.openCallHistory();
                    else if (value === "refresh")
                        root.conv.refresh();
                }
            }
        }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceS
        anchors.rightMargin: Theme.spaceS
        spacing: Theme.spaceXs
        visible: root.conv.searchOpen

        TextField {
            id: searchField

            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: "Cari di percakapan…"
            font: Theme.sans(16, Font.Normal, 0)
            text: root.conv.searchText
            focus: root.conv.searchOpen
            onVisibleChanged: if (visible)
                forceActiveFocus()
            onTextEdited: root.conv.setSearchText(text)
            Keys.onReturnPressed: root.conv.stepHit(1)
            Keys.onEscapePressed: root.conv.closeSearch()
        }
        BusyIndicator {
            visible: root.conv.searchBusy
            implicitWidth: 14
            implicitHeight: 14
        }
        Label {
            objectName: "hitLabel"
            visible: root.conv.searchText.trim().length > 0
            text: root.conv.hitCount > 0 ? (root.conv.hitIndex + 1) + "/" + root.conv.hitCount : "0"
            textFormat: Text.PlainText
            color: root.conv.look.muted
            Accessible.role: Accessible.StaticText
            Accessible.description: "live"
            Accessible.name: root.conv.hitCount > 0 ? "Hasil " + (root.conv.hitIndex + 1) + " dari " + root.conv.hitCount : "Tidak ada hasil"
        }
        KitToolButton {
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: "keyboard_arrow_up"
            enabled: root.conv.hitIndex < root.conv.hitCount - 1
            ToolTip.visible: hovered
            ToolTip.text: "Lebih lama"
            Accessible.name: "Lebih lama"
            onClicked: root.conv.stepHit(1)
        }
        KitToolButton {
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: "keyboard_arrow_down"
            enabled: root.conv.hitIndex >= 1
            ToolTip.visible: hovered
            ToolTip.text: "Lebih baru"
            Accessible.name: "Lebih baru"
            onClicked: root.conv.stepHit(-1)
        }
        KitToolButton {
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: Theme.iconClose
            ToolTip.visible: hovered
            ToolTip.text: "Tutup"
            Accessible.name: "Tutup"
            onClicked: root.conv.closeSearch()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: root.conv.look.line
    }
    // The chat's appearance settings, above the whole window.
    ChatFullPage {
        id: fullPage
    }
}
