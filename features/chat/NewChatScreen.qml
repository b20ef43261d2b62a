pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// Choosing chat users ("/chat/new"): a direct chat, a new group ("group=1"), new members of a
// conversation ("add=<id>"), or, opened as a page by "Bagikan kontak", one colleague to share.
Rectangle {
    id: root

    // The router's description of this page: args "group" (flag) and "add" (conversation id).
    property var route: ({})
    // Pick-one-contact mode: the choice comes back through picked, leaving through cancelled.
    property bool pick: false

    signal picked(string body, string metadata)
    signal cancelled

    objectName: "newChatScreen"
    color: VeltoColors.paper

    NewChatScreenState {
        id: newState

        objectName: "newChatState"
        group: root.route.args !== undefined && root.route.args.group === true
        addTo: root.route.args !== undefined && root.route.args.add !== undefined ? root.route.args.add : ""
        pick: root.pick
        onPicked: (body, metadata) => root.picked(body, metadata)
        onCancelled: root.cancelled()
    }
    Component.onCompleted: newState.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceS

                KitToolButton {
                    objectName: "newChatBack"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: newState.close()
                }
                Label {
                    objectName: "newChatTitle"
                    Layout.fillWidth: true
                    text: newState.title
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                }
                BusyIndicator {
                    visible: newState.multi && newState.busy
                    implicitWidth: 20
                    implicitHeight: 20
                }
                TextLinkButton {
                    objectName: "submitButton"
                    visible: newState.multi && !newState.busy
                    text: newState.submitLabel
                    enabled: newState.selected.length > 0
                    onClicked: newState.submit()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceM
            visible: newState.group
            spacing: Theme.spaceS

            KitIcon {
                glyph: "group"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            KitTextField {
                objectName: "groupNameField"
                Layout.fillWidth: true
                label: "Nama grup"
                onTextEdited: newState.groupName = text
                onAccepted: nextItemInFocusChain().forceActiveFocus()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceM
            Layout.rightMargin: Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                glyph: "search"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            TextField {
                objectName: "userSearchField"
                Layout.fillWidth: true
                placeholderText: "Cari nama, username, email, atau WhatsApp"
                Accessible.name: placeholderText
                onTextEdited: newState.searchText = text
            }
        }
        ListView {
            objectName: "selectedStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 92
            visible: newState.selected.length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            leftMargin: Theme.spaceM
            model: newState.selected
            delegate: KitItemDelegate {
                id: chip

                required property var modelData

                objectName: "chosen-" + chip.modelData.id
                width: 60
                height: 92
                padding: 0
                // The first word of the name under the picture.
                text: chip.modelData.firstName
                Accessible.name: "Hapus " + chip.modelData.name + " dari pilihan"
                onClicked: newState.unselect(chip.modelData.id)
                contentItem: Column {
                    spacing: Theme.spaceXs

                    ChatAvatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 48
                        source: chip.modelData.avatarUrl
                        name: chip.modelData.name

                        // Says that a tap takes the person out of the choice.
                        Rectangle {
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.rightMargin: -2
                            anchors.topMargin: -2
                            width: 18
                            height: 18
                            radius: 9
                            color: VeltoColors.muted
                            border.width: Theme.sizeOutlineStrong
                            border.color: VeltoColors.paper

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: "close"
                                size: 12
                                tone: VeltoColors.surface
                            }
                        }
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: chip.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font.pointSize: Theme.caption.pointSize
                    }
                }
            }
        }
        MenuRow {
            objectName: "newGroupRow"
            Layout.fillWidth: true
            visible: !root.pick && !newState.multi
            glyph: "group_add"
            title: "Grup baru"
            tappable: true
            onActivated: newState.openGroup()
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: newState.loading
            rowCount: 8
            Accessible.name: "Memuat kontak"
        }
        EmptyState {
            objectName: "usersEmpty"
            Layout.fillWidth: true
            visible: !newState.loading && newState.users.length === 0
            glyph: "person_search"
            title: newState.searchText.trim().length > 0 ? "Tidak ditemukan" : "Belum ada kontak"
            message: newState.searchText.trim().length > 0 ? "Coba nama, username, email, atau nomor WhatsApp lain." : "Kontak VELTO yang bisa Anda hubungi akan tampil di sini."
        }
        ListView {
            objectName: "userList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !newState.loading && newState.users.length > 0
            clip: true
            model: newState.users
            delegate: KitItemDelegate {
                id: row

                required property var modelData

                objectName: "user-" + row.modelData.id
                width: ListView.view.width
                enabled: !newState.busy
                onClicked: newState.choose(row.modelData.id)
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    ChatAvatar {
                        size: 44
                        source: row.modelData.avatarUrl
                        name: row.modelData.name
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font.weight: Font.DemiBold
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: row.modelData.line
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font.pointSize: Theme.caption.pointSize
                        }
                    }
                    KitIcon {
                        visible: newState.multi
                        glyph: row.modelData.selected ? "check_circle" : "radio_button_unchecked"
                        tone: row.modelData.selected ? VeltoColors.ok : VeltoColors.faint
                        Accessible.ignored: false
                        Accessible.name: row.modelData.selected ? "Dipilih" : "Belum dipilih"
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            visible: newState.loading === false && newState.users.length === 0
        }
    }
}
