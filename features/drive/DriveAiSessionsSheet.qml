import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The stored conversations with the storage AI: reopen one, start a new one, or swipe one away.
VeltoSheet {
    id: root

    required property DriveAiState ai

    objectName: "driveAiSessions"
    openFraction: 0.75

    SheetHeader {
        width: root.width
        title: "Riwayat percakapan"
        subtitle: root.ai.sessionsCount
    }
    KitButton {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        glyph: "add"
        text: "Percakapan baru"
        onClicked: {
            root.close();
            root.ai.newChat();
        }
    }
    EmptyState {
        visible: root.ai.sessions.length === 0
        width: root.width
        compact: true
        glyph: "forum"
        title: "Belum ada percakapan"
        message: "Pertanyaan Anda ke Velto AI tersimpan di sini."
    }
    Repeater {
        model: root.ai.sessions

        SwipeRow {
            id: row

            required property var modelData

            objectName: "driveAiSession_" + row.modelData.title
            group: "driveAiSessions"
            width: root.width
            // A row slid open keeps its content inside the sheet.
            clip: true
            fill: row.modelData.open ? Theme.hover : VeltoColors.surface2
            endActions: [deleteAction]
            Accessible.name: row.modelData.title
            // The row's keys (Return, Space) press the row itself.
            onClicked: row.reopen()

            function reopen() {
                root.close();
                root.ai.open(row.modelData.id);
            }

            SwipeAction {
                id: deleteAction

                glyph: "delete_outline"
                label: "Hapus"
                destructive: true
                onTriggered: root.ai.deleteSession(row.modelData.id)
            }
            // A pointer's click lands on the content, which takes the press from the row.
            MenuRow {
                width: root.width
                tappable: true
                // No chevron: the row opens in place, it leads to no further page.
                trailing: Component {
                    Item {}
                }
                onActivated: row.reopen()
                glyph: "chat_bubble_outline"
                title: row.modelData.title
                subtitle: row.modelData.subtitle
            }
        }
    }
    // The hint stays at the sheet's foot while a long history scrolls.
    footer: Label {
        objectName: "driveAiSessionsHint"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        topPadding: Theme.spaceS
        bottomPadding: Theme.spaceL
        text: "Geser ke kiri untuk menghapus."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
}
