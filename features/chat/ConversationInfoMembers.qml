pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// A group's members with their roles and send rights, "Tambah" for the administrator, and the
// way out of the group.
ColumnLayout {
    id: root

    required property ConversationInfoScreenState info

    signal openMember(string memberId)
    signal leaveAsked

    spacing: 0

    SectionTitle {
        objectName: "memberTitle"
        Layout.fillWidth: true
        title: root.info.memberTitle
        actionLabel: root.info.admin ? "Tambah" : ""
        onAction: root.info.addMembers()
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.info.members
                delegate: KitItemDelegate {
                    id: row

                    required property var modelData

                    objectName: "member-" + row.modelData.id
                    width: parent.width
                    padding: Theme.spaceM
                    // A row the person cannot act on does nothing, yet stays enabled: its photo
                    // still opens the viewer, and it is not drawn or announced as switched off.
                    hoverEnabled: row.modelData.tappable
                    down: row.modelData.tappable && row.pressed
                    focusPolicy: row.modelData.tappable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
                    Accessible.role: row.modelData.tappable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: row.modelData.title
                    onClicked: {
                        if (row.modelData.tappable)
                            root.openMember(row.modelData.id);
                    }

                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        ChatAvatar {
                            size: 42
                            name: row.modelData.name
                            source: row.modelData.avatarUrl
                            viewable: true
                            subtitle: row.modelData.position
                            viewerActions: ChatUserActions.forUser(row.modelData.id)
                            onActionChosen: action => ChatUserActions.run(row.modelData.id, action, root)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            // The marks follow the name; a long name gives way to them.
                            Row {
                                // The marks' room, with the gap before them.
                                readonly property real marksRoom: children.length > 1 && children[1].width > 0 ? children[1].width + spacing : 0

                                Layout.fillWidth: true
                                spacing: Theme.spaceXsS

                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, parent.width - parent.marksRoom)
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: VeltoColors.text
                                    font.pointSize: Theme.listTitle.pointSize
                                }
                                Row {
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: Theme.spaceXsS

                                    Pill {
                                        visible: row.modelData.admin
                                        text: "Admin"
                                        tone: UiKit.Kraft
                                    }
                                    Pill {
                                        visible: row.modelData.silenced
                                        text: "Dibisukan"
                                        tone: UiKit.Bad
                                    }
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: row.modelData.line
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: VeltoColors.muted
                                font.pointSize: Theme.chip.pointSize
                            }
                        }
                    }
                }
            }
        }
    }
    KitButton {
        objectName: "leaveButton"
        Layout.topMargin: Theme.spaceL
        glyph: Theme.iconLogout
        text: "Keluar dari grup"
        ink: VeltoColors.bad
        onClicked: root.leaveAsked()
    }
}
