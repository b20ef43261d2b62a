pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The content of the conversation info screen, top to bottom: photo and name, quick actions,
// the group's description or the person's details, the settings, and a group's members.
ColumnLayout {
    id: root

    required property ConversationInfoScreenState info

    signal pickPhoto
    signal editAbout
    signal editName
    signal openMember(string memberId)
    signal leaveAsked
    signal appearance

    spacing: 0

    Item {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.spaceXxl
        implicitWidth: 96
        implicitHeight: 96
        Accessible.role: root.info.group && root.info.admin ? Accessible.Button : Accessible.Graphic
        Accessible.name: root.info.group && root.info.admin ? "Ganti foto grup" : "Foto " + root.info.header.name

        ChatAvatar {
            objectName: "infoAvatar"
            anchors.fill: parent
            size: 96
            name: root.info.header.name
            source: root.info.header.avatarUrl || ""
            group: root.info.group
            viewable: true
            subtitle: root.info.header.avatarSubtitle || ""
        }
        Rectangle {
            objectName: "cameraBadge"
            visible: root.info.group && root.info.admin
            width: 30
            height: 30
            radius: height / 2
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: Theme.accent
            border.width: 2
            border.color: VeltoColors.paper

            KitIcon {
                anchors.centerIn: parent
                glyph: "photo_camera"
                size: 16
                tone: Theme.textOnDark
            }
        }
        TapHandler {
            enabled: root.info.group && root.info.admin
            onTapped: root.pickPhoto()
        }
    }
    Label {
        objectName: "infoName"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        horizontalAlignment: Text.AlignHCenter
        text: root.info.header.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font.pointSize: Theme.appBarTitle.pointSize
        font.weight: Font.Bold
        Accessible.role: Accessible.Heading
    }
    Label {
        objectName: "infoLine"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceXs
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.info.header.line || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font.pointSize: Theme.bodyCompact.pointSize
    }
    Pill {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.spaceS
        visible: !root.info.group && (root.info.header.status || "").length > 0
        text: root.info.header.status || ""
        tone: UiKit.Kraft
    }
    RowLayout {
        objectName: "quickActions"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: (Theme.spaceS + Theme.spaceSM)
        visible: !root.info.group && root.info.header.hasUser === true
        spacing: (Theme.spaceS + Theme.spaceSM)

        Repeater {
            model: [
                {
                    glyph: "chat_bubble_outline",
                    label: "Pesan",
                    action: "message"
                },
                {
                    glyph: "call",
                    label: "Suara",
                    action: "audio"
                },
                {
                    glyph: "videocam",
                    label: "Video",
                    action: "video"
                }
            ]
            delegate: ItemDelegate {
                id: tile

                required property var modelData

                implicitWidth: 84
                implicitHeight: 72
                Accessible.name: tile.modelData.label
                onClicked: {
                    if (tile.modelData.action === "message")
                        root.info.close();
                    else
                        root.info.call(tile.modelData.action);
                }
                background: Rectangle {
                    radius: Theme.radiusNote
                    color: tile.hovered ? VeltoColors.surface2 : VeltoColors.surface
                    border.width: 1
                    border.color: VeltoColors.line
                }
                contentItem: ColumnLayout {
                    spacing: Theme.spaceXs

                    KitIcon {
                        Layout.alignment: Qt.AlignHCenter
                        glyph: tile.modelData.glyph
                        tone: Theme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font.pointSize: Theme.chip.pointSize
                    }
                }
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        spacing: 0

        // A group's description, editable by its administrator.
        SectionTitle {
            Layout.fillWidth: true
            visible: root.info.group
            title: "Tentang grup"
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.info.group

            ChatInfoRow {
                objectName: "aboutRow"
                width: parent.width
                title: root.info.about
                last: true
                enabled: root.info.admin
                onClicked: root.editAbout()

                KitIcon {
                    visible: root.info.admin
                    glyph: Theme.iconEdit
                    size: 18
                    tone: VeltoColors.muted
                }
            }
        }
        KitButton {
            objectName: "renameButton"
            Layout.topMargin: Theme.spaceSM
            visible: root.info.group && root.info.admin
            text: "Ganti nama grup"
            onClicked: root.editName()
        }
        // The other person's details.
        SectionTitle {
            Layout.fillWidth: true
            visible: root.info.infoRows.length > 0
            title: "Info"
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.info.infoRows.length > 0

            Column {
                width: parent.width

                Repeater {
                    model: root.info.infoRows
                    delegate: Item {
                        id: infoLine

                        required property var modelData

                        width: parent.width
                        implicitHeight: lineRow.implicitHeight + 20

                        RowLayout {
                            id: lineRow

                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: Theme.spaceSM
                            anchors.leftMargin: Theme.spaceML
                            spacing: Theme.spaceS

                            Label {
                                Layout.preferredWidth: 100
                                Layout.alignment: Qt.AlignTop
                                text: infoLine.modelData.label
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font.pointSize: Theme.chip.pointSize
                            }
                            TextEdit {
                                Layout.fillWidth: true
                                readOnly: true
                                selectByMouse: true
                                text: infoLine.modelData.value
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.Wrap
                                color: VeltoColors.text
                                font.pointSize: Theme.bodyCompact.pointSize
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: VeltoColors.lineSoft
                        }
                    }
                }
            }
        }
        ConversationInfoSettings {
            Layout.fillWidth: true
            info: root.info
            onAppearance: root.appearance()
        }
        ConversationInfoMembers {
            Layout.fillWidth: true
            visible: root.info.group
            info: root.info
            onOpenMember: memberId => root.openMember(memberId)
            onLeaveAsked: root.leaveAsked()
        }
        Item {
            implicitHeight: 24
        }
    }
}
