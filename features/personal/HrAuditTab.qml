pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The audit trail: who opened, exported or changed personal data, latest first.
Item {
    id: root

    required property PersonalHrState state
    readonly property bool failed: Object.keys(root.state.auditFailure).length > 0

    SkeletonList {
        visible: root.state.auditLoading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 6
    }
    ErrorState {
        visible: root.failed
        anchors.top: parent.top
        anchors.topMargin: Theme.spaceXxl
        width: parent.width
        error: root.state.auditFailure
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: root.state.reloadAudit()
    }
    EmptyState {
        visible: !root.state.auditLoading && !root.failed && root.state.audit.length === 0
        anchors.top: parent.top
        width: parent.width
        glyph: "history"
        title: "Belum ada jejak audit"
        message: "Setiap kali data pribadi dibuka, diekspor, atau diubah HR, jejaknya tercatat di sini."
    }
    ListView {
        id: list

        objectName: "hrAuditList"
        visible: !root.state.auditLoading && !root.failed
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.failed ? [] : root.state.audit
        ScrollBar.vertical: ScrollBar {}
        delegate: MenuRow {
            required property var modelData

            x: Math.max(0, (list.width - Theme.sizeColumnWidth) / 2)
            width: Math.min(list.width, Theme.sizeColumnWidth)
            glyph: modelData.icon
            tone: modelData.iconTone === "bad" ? VeltoColors.bad : VeltoColors.muted
            title: modelData.title
            subtitle: modelData.subtitle
        }

        PullToRefresh {
            parent: list.parent
            target: list
            onTriggered: root.state.reloadAudit()
        }
    }
}
