import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The timesheet weeks waiting for the user's review, by status; a week opens on a tap.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Persetujuan timesheet"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            TimesheetApprovalsState {
                id: approvals

                objectName: "approvalsState"
                Component.onCompleted: approvals.open()
            }
            BigAppBar {
                id: bar

                // A week opened from the list brings its own bar with its way back.
                visible: pages.depth <= 1
                width: parent.width
                title: "Persetujuan timesheet"
                canGoBack: true
                onBack: pages.depth > 1 ? pages.pop() : (root.StackView.view ? root.StackView.view.pop() : CenterUi.back())
            }
            StackView {
                id: pages

                anchors.top: bar.visible ? bar.bottom : parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                initialItem: listView
                // Back from a week: the list is loaded again, whatever happened there.
                onDepthChanged: {
                    if (pages.depth === 1)
                        approvals.reload();
                }
            }
            ListView {
                id: listView

                objectName: "approvalsList"
                clip: true
                spacing: Theme.spaceS
                boundsBehavior: Flickable.DragOverBounds
                model: approvals.content === "list" ? approvals.rows : []
                onDragEnded: {
                    if (listView.contentY - listView.originY < -2 * Theme.spaceXxxl)
                        approvals.reload();
                }

                header: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    FilterChips {
                        width: parent.width - 2 * Theme.spaceL
                        options: approvals.filters
                        value: approvals.filter
                        showAll: false
                        onSelected: value => approvals.choose(value)
                    }
                    SkeletonList {
                        visible: approvals.content === "loading"
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: approvals.content === "failed"
                        width: parent.width - 2 * Theme.spaceL
                        failure: approvals.failure
                        canRetry: true
                        onRetry: approvals.reload()
                    }
                    EmptyNote {
                        objectName: "approvalsEmpty"
                        visible: approvals.content === "empty"
                        width: parent.width - 2 * Theme.spaceL
                        glyph: "inbox"
                        title: approvals.emptyTitle
                        message: "Timesheet anggota projek yang Anda pimpin muncul di sini setelah diajukan."
                    }
                }
                delegate: RowCard {
                    id: card

                    required property var modelData

                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    icon: "person"
                    title: card.modelData.title
                    subtitle: card.modelData.subtitle
                    meta: card.modelData.meta
                    trailing: card.modelData.trailing
                    trailingSub: card.modelData.statusLabel
                    trailingColor: VeltoColors.text
                    tappable: true
                    onTapped: pages.push(CenterUi.viewFor("TimesheetWeekScreen"), {
                            "route": {
                                "screen": "TimesheetWeekScreen",
                                "gate": "Timesheet",
                                "args": {
                                    "id": card.modelData.id
                                }
                            }
                        })
                }
            }
        }
    }
}
