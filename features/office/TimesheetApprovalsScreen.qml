import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

                objectName: "approvalsBar"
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
                // The employee's initials, the week and its projects, and on the right the hours
                // above a dot in the status's colour that is read out as the status.
                delegate: SoftCard {
                    id: card

                    required property var modelData

                    objectName: "approvalRow_" + card.modelData.id
                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    innerPadding: Theme.spaceML
                    tappable: true
                    accessibleLabel: card.modelData.title + ", " + card.modelData.trailing + ", " + card.modelData.statusLabel
                    onTapped: pages.push(CenterUi.viewFor("TimesheetWeekScreen"), {
                            "route": {
                                "screen": "TimesheetWeekScreen",
                                "gate": "Timesheet",
                                "args": {
                                    "id": card.modelData.id
                                }
                            }
                        })

                    RowLayout {
                        width: card.availableWidth
                        spacing: Theme.spaceM

                        AvatarCircle {
                            initials: card.modelData.initials
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.listTitle
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.subtitle
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.ink3
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: text.length > 0
                                Layout.fillWidth: true
                                text: card.modelData.meta
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                                elide: Text.ElideRight
                            }
                        }
                        ColumnLayout {
                            spacing: Theme.spaceXs

                            Label {
                                Layout.alignment: Qt.AlignRight // qmllint disable
                                text: card.modelData.trailing
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                            }
                            OfficeStatusDot {
                                objectName: "approvalStatus_" + card.modelData.id
                                Layout.alignment: Qt.AlignRight // qmllint disable
                                tone: VeltoColors[card.modelData.statusTone ?? "muted"]
                                label: card.modelData.statusLabel
                            }
                        }
                    }
                }
            }
        }
    }
}
