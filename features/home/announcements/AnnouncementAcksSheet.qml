pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Who has confirmed reading an announcement, for managers.
VeltoSheet {
    id: root

    // [{initial, name, at}]
    property var rows: []

    objectName: "acksSheet"
    parent: Overlay.overlay

    Column {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        bottomPadding: Theme.spaceXl
        spacing: Theme.spaceS

        EmptyState {
            objectName: "acksEmpty"
            visible: root.rows.length === 0
            width: parent.width
            compact: true
            glyph: "mark_email_unread"
            title: "Belum ada yang menandai"
            message: "Daftar akan terisi saat pengguna menekan \"Saya sudah membaca\"."
        }
        Repeater {
            model: root.rows

            delegate: Row {
                id: ackRow

                required property var modelData

                width: parent.width
                spacing: Theme.spaceM

                AvatarCircle {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 36
                    initials: ackRow.modelData.initial
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 36 - Theme.spaceM

                    Label {
                        width: parent.width
                        text: ackRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        text: ackRow.modelData.at
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
}
