import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One notification in its group's card: kind square, kind and time, title, body, count badge and
// the unread dot; swipes to mark it read or delete it.
SwipeRow {
    id: root

    required property var tile
    // The notification's id, by which the screen knows the tile that has the keyboard focus.
    readonly property string notificationId: root.tile.id
    // Made anew in place of a tile that had the keyboard focus: it takes the focus.
    property bool takesFocus: false

    signal openTile(string id)
    signal markTileRead(string id)
    signal deleteTile(string id)

    objectName: "tile_" + root.tile.id
    group: "notifications"
    // A delegate takes no focus of its own: without this the keyboard never reaches a tile, to
    // open it with Enter or to reach its actions with the menu key. A click leaves the focus
    // where it is, so that a tile opened with the pointer shows no keyboard ring.
    focusPolicy: Qt.TabFocus // qmllint disable
    width: parent ? parent.width : implicitWidth
    fill: root.tile.read ? VeltoColors.surface : Qt.tint(VeltoColors.surface, Theme.fade(VeltoTheme.brandOrange, 0.05))
    startActions: root.tile.read ? [] : [readAction]
    endActions: [deleteAction]
    onClicked: root.openTile(root.tile.id)
    Accessible.name: root.tile.title
    Component.onCompleted: {
        if (root.takesFocus)
            root.forceActiveFocus(Qt.TabFocusReason); // qmllint disable
    }
    Accessible.description: root.tile.read ? "" : "Belum dibaca"

    SwipeAction {
        id: readAction

        glyph: "mark_email_read"
        label: "Dibaca"
        tone: VeltoColors.info
        onTriggered: root.markTileRead(root.tile.id)
    }
    SwipeAction {
        id: deleteAction

        glyph: "delete_outline"
        label: "Hapus"
        destructive: true
        onTriggered: root.deleteTile(root.tile.id)
    }

    Item {
        width: root.width
        implicitHeight: row.implicitHeight + 2 * Theme.spaceM

        Row {
            id: row

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceM

            Rectangle {
                width: 40
                height: 40
                radius: 12
                color: VeltoColors.tint(root.tile.tone, 0.12)
                Accessible.ignored: true

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.tile.glyph
                    size: 20
                    tone: root.tile.tone
                }
            }
            Column {
                width: row.width - 40 - 8 - 2 * row.spacing
                spacing: Theme.spaceXxs

                Row {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        width: parent.width - time.implicitWidth - parent.spacing
                        text: root.tile.kindLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.muted
                        font: Theme.sans(11.5, Font.DemiBold, 0.3)
                    }
                    Label {
                        id: time

                        text: root.tile.time
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.navCaptionWide
                    }
                }
                Label {
                    objectName: "tileTitle"
                    width: parent.width
                    text: root.tile.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font.family: Theme.listTitle.family
                    font.pointSize: Theme.listTitle.pointSize
                    font.weight: root.tile.read ? Font.Medium : Font.Bold
                }
                Label {
                    objectName: "tileBody"
                    visible: root.tile.body.length > 0
                    width: parent.width
                    text: root.tile.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.tile.bodyLines
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                Badge2 {
                    visible: root.tile.badge.length > 0
                    text: root.tile.badge
                    tone: root.tile.tone
                }
            }
            SignalDot {
                anchors.verticalCenter: parent.verticalCenter
                opacity: root.tile.read ? 0 : 1

                Behavior on opacity {
                    enabled: !Motion.reduced

                    NumberAnimation {
                        duration: 200
                    }
                }
            }
        }
        Rectangle {
            visible: !root.tile.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
    }
}
