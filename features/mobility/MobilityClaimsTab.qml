import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// The hub's claims tab (the user's own claims) or, with review, the claims waiting for the
// user's decision.
DataBody {
    id: root

    required property MobilityScreenState hub
    required property bool review
    readonly property var rows: root.review ? root.hub.reviewClaims : root.hub.claims

    // Opens a page; reload tells whether the hub reloads when it comes back.
    signal open(string location, bool reload)

    objectName: root.review ? "mobilityReviewTab" : "mobilityClaimsTab"
    loading: root.hub.loading && !root.hub.hasOverview
    error: root.hub.error ?? null
    empty: !root.hub.hasOverview || (root.review && root.rows.length === 0)
    padTop: Theme.spaceM
    onRefresh: root.hub.load()
    emptyPanel: Component {
        EmptyState {
            glyph: "inbox"
            title: "Tidak ada yang menunggu"
            message: "Klaim mobilisasi yang perlu Anda setujui akan muncul di sini."
        }
    }

    content: Component {
        ListView {
            id: list

            clip: true
            model: root.rows
            spacing: Theme.spaceS
            boundsBehavior: Flickable.DragOverBounds
            // A vertical list lays its rows from its left edge whatever its side margins say:
            // the rows place themselves in the reading column.
            readonly property real side: Math.max(Theme.spaceL, (width - Theme.sizeListWidth) / 2)
            topMargin: Theme.spaceM
            bottomMargin: Theme.spaceXxxl * 2
            ScrollBar.vertical: ScrollBar {
            }

            // The ring is drawn inside the list's own area, so that it never stands half under
            // the tab bar; outside a pull it shows only while a load runs.
            Item {
                parent: list.parent
                anchors.fill: parent
                clip: true
                z: 2

                PullToRefresh {
                    id: ring

                    objectName: root.review ? "reviewRefreshRing" : "claimsRefreshRing"
                    target: list
                    running: root.hub.loading
                    visible: root.hub.loading || (list.dragging && ring.pulled > 0)
                    onTriggered: root.hub.load()
                }
            }

            header: ColumnLayout {
                x: list.side
                width: list.width - 2 * list.side
                spacing: Theme.spaceM
                visible: !root.review
                height: root.review ? 0 : implicitHeight

                KitButton {
                    Layout.fillWidth: true
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    glyph: "add"
                    text: "Ajukan klaim dari perjalanan"
                    onClicked: root.open("/mobility/claims/new", true)
                }
                Label {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceXs
                    text: "Klaim diteruskan ke Reimbursement Velto Center (persetujuan atasan opsional, lalu HR/finance)."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                EmptyNote {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceM
                    visible: list.count === 0
                    glyph: "receipt_long"
                    title: "Belum ada klaim"
                    message: "Pilih perjalanan yang sudah selesai lalu ajukan penggantian biaya BBM, tol & parkir."
                }
            }
            delegate: ClaimTile {
                required property var modelData

                x: list.side
                width: list.width - 2 * list.side
                row: modelData
                onTapped: root.open("/mobility/claims/" + encodeURIComponent(modelData.id), true)
            }
        }
    }
}
