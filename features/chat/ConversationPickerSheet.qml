pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// qmllint disable

// "Pilih grup VeChat": one group chat (never a direct chat, never the AI's), for a group game or
// an audience. picked carries the chosen chat; a sheet closed otherwise picks nothing. The list is
// read again each time the sheet opens.
VeltoSheet {
    id: root

    signal picked(string id, string name)

    function pick() {
        chats.query = "";
        search.text = "";
        root.open();
        chats.reload();
    }

    objectName: "conversationPicker"
    title: "Pilih grup VeChat"
    height: parent ? Math.round(parent.height * 0.75) : implicitHeight

    ConversationListState {
        id: chats

        groupsOnly: true
    }
    ColumnLayout {
        width: parent.width
        height: root.height - Theme.spaceXxl * 2
        spacing: Theme.spaceM

        ErrorNote {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            visible: chats.error.length > 0
            error: chats.error
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            visible: chats.loading
            rowCount: 4
        }
        TextField {
            id: search

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !chats.loading && chats.error.length === 0
            placeholderText: "Cari percakapan"
            Accessible.name: "Cari percakapan"
            onTextEdited: chats.query = text
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !chats.loading && chats.error.length === 0 && chats.conversations.length === 0
            compact: true
            glyph: "forum"
            title: chats.emptyTitle
            message: chats.emptyText
        }
        ListView {
            id: list

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            clip: true
            visible: !chats.loading && chats.error.length === 0
            model: chats.conversations
            spacing: Theme.spaceXs

            delegate: KitItemDelegate {
                id: row

                required property var modelData

                width: list.width
                Accessible.name: row.modelData.name
                onClicked: {
                    root.close();
                    root.picked(String(row.modelData.id), String(row.modelData.name));
                }

                contentItem: RowLayout {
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
                    KitIcon {
                        glyph: "chevron_right"
                        tone: VeltoColors.faint
                    }
                }
            }
        }
    }
}
