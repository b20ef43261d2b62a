pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One person of the directory list: the letter header above the first of a group, then the
// row inside the group's card (rounded at the group's first and last row), with the avatar, the
// name with its badges, the subtitle and the chat and call shortcuts. A long directory makes a
// screenful of these at once: the texts are plain texts placed by hand, with no layout to
// solve, and the row's only controls are the row itself and its two shortcuts.
Item {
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

    implicitHeight: row.y + row.height

    Text {
        id: letterHeader

        objectName: "letterHeader_" + root.letter
        visible: root.header
        topPadding: Theme.spaceM
        bottomPadding: Theme.spaceXs
        text: root.letter
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.ink3
        Accessible.role: Accessible.Heading
        Accessible.name: letterHeader.text
    }
    ItemDelegate {
        id: row

        objectName: "person_" + root.personId
        y: root.header ? letterHeader.height : 0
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
        // The avatar, the texts and the shortcuts side by side, each centred on the row's height.
        contentItem: Item { // qmllint disable deferred-property-id
            id: line

            readonly property bool chatShown: !root.isMe && root.chatOn
            readonly property bool callShown: !root.isMe && root.hasPhone
            // The shortcuts' share of the row's right end, with the gap before each.
            readonly property real shortcuts: (line.chatShown ? chatButton.width + Theme.spaceM : 0) + (line.callShown ? callButton.width + Theme.spaceM : 0)

            implicitHeight: Math.max(avatar.height, texts.height, line.chatShown ? chatButton.height : 0, line.callShown ? callButton.height : 0)

            PersonAvatar {
                id: avatar

                y: Math.round((line.height - avatar.height) / 2)
                launcher: row
                personId: root.personId
                size: Theme.sizeRowIcon
                source: root.avatarUrl
                initials: root.initials
                tappable: root.avatarUrl.length > 0
                tapLabel: "Lihat foto " + root.name
                onTapped: root.photoRequested(root.personId, avatarItem)
            }
            // The name with its badges after it, the subtitle below.
            Item {
                id: texts

                // The line heights come from the fonts alone, never from the texts' own layouts,
                // which are made again at each change of their widths: the name's width follows
                // the texts' width and the badges', and a height that read the texts back fed the
                // row's height, from which Qt reported a binding loop on this item's height.
                readonly property real nameHeight: Math.ceil(nameMetrics.height)
                // A badge's height as Badge2 sets it: its label's line at a line height of 1.2 and
                // 3 px above and below.
                readonly property real badgeHeight: Math.ceil(badgeMetrics.height) * 1.2 + 6
                readonly property real nameLine: Math.ceil(Math.max(texts.nameHeight, badgeRow.visible ? texts.badgeHeight : 0))

                x: avatar.width + Theme.spaceM
                y: Math.round((line.height - texts.height) / 2)
                width: Math.max(0, line.width - texts.x - line.shortcuts)
                height: texts.nameLine + (subtitleText.visible ? Theme.spaceXxs + Math.ceil(subtitleMetrics.height) : 0)

                FontMetrics {
                    id: nameMetrics

                    font: Theme.listTitle
                }
                FontMetrics {
                    id: badgeMetrics

                    font: Theme.badgeLabel
                }
                FontMetrics {
                    id: subtitleMetrics

                    font: Theme.bodySmall
                }

                Text {
                    id: nameText

                    objectName: "personName"
                    y: Math.round((texts.nameLine - texts.nameHeight) / 2)
                    // As long as the name, short of the badges and the gap after the line.
                    width: Math.max(0, Math.min(Math.ceil(nameText.implicitWidth), Math.floor(texts.width - (badgeRow.visible ? badgeRow.width + Theme.spaceXs : 0) - Theme.spaceXs)))
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Row {
                    id: badgeRow

                    objectName: "personBadges"
                    x: nameText.width + Theme.spaceXs
                    y: Math.round((texts.nameLine - texts.badgeHeight) / 2)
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
                Text {
                    id: subtitleText

                    y: texts.nameLine + Theme.spaceXxs
                    width: texts.width
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.ink3
                }
            }
            RoundIconButton {
                id: chatButton

                objectName: "chatWith_" + root.personId
                x: line.width - line.shortcuts + Theme.spaceM
                y: Math.round((line.height - chatButton.height) / 2)
                visible: line.chatShown
                glyph: Theme.iconChat
                tooltip: "Chat " + root.name
                Accessible.name: "Chat " + root.name
                onClicked: root.chatRequested(root.personId)
            }
            RoundIconButton {
                id: callButton

                objectName: "callTo_" + root.personId
                x: line.width - callButton.width
                y: Math.round((line.height - callButton.height) / 2)
                visible: line.callShown
                glyph: "call"
                tooltip: "Telepon " + root.name
                Accessible.name: "Telepon " + root.name
                onClicked: root.callRequested(root.personId)
            }
        }
    }
}
