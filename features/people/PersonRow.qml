pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One person of the directory list: the letter header above the first of a group, then the
// row inside the group's card (rounded at the group's first and last row), with the avatar, the
// name with its badges, the subtitle and the chat and call shortcuts.
Column {
    id: root

    required property string personId
    required property string name
    required property string subtitle
    required property string initials
    required property string avatarUrl
    required property string letter
    required property bool header
    required property bool first
    required property bool last
    required property bool isMe
    required property var badges
    required property bool hasPhone
    property bool chatOn: false

    signal opened(string id)
    signal chatRequested(string id)
    signal callRequested(string id)
    signal photoRequested(string id, Item avatar)

    Label {
        objectName: "letterHeader_" + root.letter
        visible: root.header
        topPadding: Theme.spaceM
        bottomPadding: Theme.spaceXs
        text: root.letter
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.ink3
        Accessible.role: Accessible.Heading
    }
    ItemDelegate {
        id: row

        objectName: "person_" + root.personId
        width: root.width
        topPadding: Theme.spaceS
        bottomPadding: Theme.spaceS
        leftPadding: Theme.spaceM
        rightPadding: Theme.spaceS
        Accessible.name: root.name
        onClicked: root.opened(root.personId)

        background: Rectangle {
            color: row.hovered ? VeltoColors.paper2 : VeltoColors.surface
            border.color: VeltoColors.line
            border.width: 1
            radius: (root.first || root.last) ? Theme.radiusCard : 0

            // The group's card: only its outer corners are round; rows between draw square.
            Rectangle {
                visible: !root.first
                width: parent.width
                height: parent.radius
                color: parent.color
                border.width: 0
                Rectangle {
                    anchors.left: parent.left
                    width: 1
                    height: parent.height
                    color: VeltoColors.line
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: VeltoColors.line
                }
            }
            Rectangle {
                visible: !root.last
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
                Rectangle {
                    anchors.left: parent.left
                    width: 1
                    height: parent.height
                    color: VeltoColors.line
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: VeltoColors.line
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.spaceM
                    height: 1
                    color: VeltoColors.lineSoft
                }
            }
        }
        contentItem: RowLayout {
            spacing: Theme.spaceM

            PersonAvatar {
                launcher: row
                personId: root.personId
                size: Theme.sizeRowIcon
                source: root.avatarUrl
                initials: root.initials
                tappable: root.avatarUrl.length > 0
                tapLabel: "Lihat foto " + root.name
                onTapped: root.photoRequested(root.personId, avatarItem)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    Label {
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: root.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    // A positioner, not the layout: these items are made anew whenever the data
                    // reloads, and a Qt 6.4 layout moved while its Repeater replaces its items
                    // reads an item already being destroyed (a crash).
                    Row {
                        visible: root.badges.length > 0
                        spacing: Theme.spaceXs

                        Repeater {
                            model: root.badges

                            Badge2 {
                                required property string modelData

                                text: modelData
                                tone: modelData === "Off" ? VeltoColors.bad : (modelData === "Projek" ? VeltoColors.kraft : VeltoColors.info)
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.ink3
                }
            }
            RoundIconButton {
                objectName: "chatWith_" + root.personId
                visible: !root.isMe && root.chatOn
                glyph: Theme.iconChat
                tooltip: "Chat " + root.name
                Accessible.name: "Chat " + root.name
                onClicked: root.chatRequested(root.personId)
            }
            RoundIconButton {
                visible: !root.isMe && root.hasPhone
                glyph: "call"
                tooltip: "Telepon " + root.name
                Accessible.name: "Telepon " + root.name
                onClicked: root.callRequested(root.personId)
            }
        }
    }
}
