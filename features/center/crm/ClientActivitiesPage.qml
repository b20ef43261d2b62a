import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Crm
import Velto.Core
import Velto.Widgets

// The list view creates its header and delegates outside this file's context, so they reach the
// page by id.
// qmllint disable unqualified

// Every activity with one client, filtered by kind; leaving hands back whether one was deleted.
Rectangle {
    id: root

    property string clientId
    property string clientName

    signal departed(bool changed)

    function leave() {
        root.departed(activities.changedFlag);
        if (root.StackView.view)
            root.StackView.view.pop();
    }

    color: VeltoColors.paper

    ClientActivitiesState {
        id: activities

        objectName: "clientActivitiesState"
        clientId: root.clientId
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Aktivitas"
        canGoBack: true
        onBack: root.leave()
    }
    Label {
        id: subtitle

        anchors.top: bar.bottom
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        text: root.clientName
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.muted
        elide: Text.ElideRight
    }
    CenterListView {
        id: list

        anchors.top: subtitle.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pager: activities.list
        model: activities.list
        emptyGlyph: CenterUi.glyph("timeline")
        emptyTitle: "Belum ada aktivitas"
        emptyMessage: "Tidak ada aktivitas dengan filter ini."
        onRefreshRequested: activities.refresh()

        headerContent: FilterChips {
            allLabel: "Semua jenis"
            options: activities.kindOptions
            value: activities.kind
            onSelected: value => activities.setKind(value)
        }
        delegate: Item {
            id: cell

            required property var row
            readonly property var tile: activities.tile(cell.row)

            width: list.width
            height: entry.implicitHeight

            ActivityTile {
                id: entry

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                tile: cell.tile
                deletable: activities.canDelete
                onDeleteRequested: {
                    confirm.activityId = cell.tile.id;
                    confirm.message = cell.tile.note;
                    confirm.open();
                }
            }
        }
    }
    ConfirmDialog {
        id: confirm

        property string activityId

        parent: Overlay.overlay
        title: "Hapus aktivitas?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                activities.deleteActivity(confirm.activityId);
        }
    }
    ToastHost {
        id: toasts
    }
}
