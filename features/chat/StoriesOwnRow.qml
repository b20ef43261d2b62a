import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps handed over
// from C++.
// qmllint disable

// The stories page's first row: the user's own stories, or the way to a first one; the "+"
// badge and the add button while fewer than 15 are active.
KitItemDelegate {
    id: root

    // The own bubble of StatusStripState.
    required property var bubble
    readonly property int count: root.bubble.count ?? 0
    readonly property bool canAdd: root.count < 15

    // The row was tapped; the add button was pressed.
    signal open
    signal add

    objectName: "story-me"
    implicitHeight: 72
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    Accessible.name: "Status saya"
    onClicked: root.open()

    contentItem: RowLayout {
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52

            StoryRing {
                anchors.fill: parent
                visible: root.count > 0
                seen: root.bubble.seen ?? []
            }
            ChatAvatar {
                anchors.centerIn: parent
                size: 44
                source: root.bubble.avatarUrl ?? ""
                name: "Saya"
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: root.canAdd
                width: 20
                height: 20
                radius: 10
                color: VeltoTheme.brandOrange
                border.width: 2
                border.color: VeltoColors.paper

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "add"
                    size: 15
                    tone: Theme.textOnDark
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: "Status saya"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.listTitle
            }
            Label {
                objectName: "storiesOwnSubtitle"
                Layout.fillWidth: true
                text: root.count === 0 ? "Ketuk untuk menambahkan status" : root.count + "/15 aktif · " + UiKit.relativeTime(root.bubble.latestAt ?? "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.helper
            }
        }
        RoundIconButton {
            visible: root.count > 0
            enabled: root.canAdd
            glyph: "add_circle"
            tooltip: "Tambah story"
            fill: "transparent"
            onClicked: root.add()
        }
    }
}
