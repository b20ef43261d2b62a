import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One suggestion of the composer: a person's photo or a document's tile, the name and its
// line, and at the end what choosing it does: "Kartu" sends a colleague's card, the plus a
// shared document or asset; a chat user is mentioned in the text.
KitItemDelegate {
    id: root

    required property var modelData
    required property ConversationScreenState conv

    readonly property string kind: root.modelData.kind
    readonly property bool person: root.kind === "user" || root.kind === "employee"
    // The text colour of the list the row sits in (the chat's own look).
    readonly property color ink: root.conv.look.text

    objectName: "mention-" + root.kind
    leftPadding: Theme.spaceM
    rightPadding: Theme.spaceM
    topPadding: Theme.spaceS
    bottomPadding: Theme.spaceS
    Accessible.name: root.modelData.name + ", " + root.modelData.line

    contentItem: RowLayout {
        spacing: Theme.spaceSM

        ChatAvatar {
            visible: root.person
            name: root.modelData.name
            source: root.person && root.modelData.id.length > 0 ? root.conv.avatarUrl(root.modelData.id) : ""
            size: 34
        }
        Rectangle {
            visible: !root.person
            implicitWidth: 34
            implicitHeight: 34
            radius: 9
            color: root.kind === "document" ? VeltoColors.infoSoft : VeltoColors.kraftLight

            KitIcon {
                anchors.centerIn: parent
                glyph: root.kind === "document" ? "description" : "inventory_2"
                size: 18
                tone: root.kind === "document" ? VeltoColors.info : VeltoColors.kraftDark
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "mentionName"
                Layout.fillWidth: true
                text: root.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.sans(14, Font.DemiBold, 0)
                color: root.ink
            }
            Label {
                objectName: "mentionLine"
                Layout.fillWidth: true
                text: root.modelData.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.sans(12, Font.Normal, 0)
                color: Theme.fade(root.ink, 0.62)
            }
        }
        Pill {
            objectName: "mentionCardPill"
            visible: root.kind === "employee"
            text: "Kartu"
            tone: UiKit.Kraft
        }
        KitIcon {
            visible: !root.person
            glyph: "add_circle"
            size: 18
            tone: Theme.fade(root.ink, 0.5)
        }
    }
}
