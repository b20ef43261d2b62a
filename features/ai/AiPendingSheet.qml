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

    title: "Menunggu persetujuan"
    onClosed: root.screen.closePending()

    ColumnLayout {
        x: Theme.spaceXl
        width: parent ? parent.width - Theme.spaceXl * 2 : 0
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
            delegate: AiApprovalCard {
                required property var modelData

                Layout.fillWidth: true
                approval: modelData
                onDecide: decision => root.screen.decidePending(modelData.id, decision)
            }
        }
    }
}
