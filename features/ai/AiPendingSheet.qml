pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The user's approvals that wait for a decision, each with its card.
VeltoSheet {
    id: root

    required property AiScreenState screen

    objectName: "aiPendingSheet"
    title: "Menunggu persetujuan"
    openFraction: 0.7
    onClosed: root.screen.closePending()

    ColumnLayout {
        x: Theme.spaceL
        width: parent ? parent.width - Theme.spaceL * 2 : 0
        spacing: Theme.spaceSM

        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Velto AI hanya menjalankan aksi yang mengubah data setelah Anda setujui."
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        EmptyNote {
            Layout.fillWidth: true
            visible: root.screen.pendingApprovals.length === 0
            glyph: "verified_user"
            title: "Tidak ada"
            message: "Semua aksi sudah diputuskan."
        }
        Repeater {
            model: root.screen.pendingApprovals
            delegate: ColumnLayout {
                id: pending

                required property var modelData

                Layout.fillWidth: true
                spacing: 0

                AiApprovalCard {
                    Layout.fillWidth: true
                    approval: pending.modelData
                    onDecide: decision => root.screen.decidePending(pending.modelData.id, decision)
                }
                TextLinkButton {
                    objectName: "aiPendingThread-" + pending.modelData.id
                    Layout.alignment: Qt.AlignRight
                    visible: pending.modelData.otherThread !== ""
                    glyph: "forum"
                    text: "Buka percakapan"
                    onClicked: {
                        root.close();
                        root.screen.openThread(pending.modelData.otherThread);
                    }
                }
            }
        }
    }
}
