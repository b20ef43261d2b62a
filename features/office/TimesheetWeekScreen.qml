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

// One submitted week of one employee: owner, week, status, total, notes, the grid and the
// entries; approve or send back when the server allows.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Timesheet"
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

            TimesheetWeekScreenState {
                id: week

                objectName: "weekState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                Component.onCompleted: week.open(root.route.args?.id ?? "")
            }
            BigAppBar {
                id: bar

                objectName: "weekBar"
                width: parent.width
                title: week.content === "shown" ? week.title : "Timesheet"
                canGoBack: true
                onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
            }
            ListView {
                id: listView

                // Until the user scrolls, the list starts at its header: a header that grows
                // once the data arrived would otherwise push its top out of view.
                property bool scrolledByUser: false

                objectName: "weekList"
                onMovementStarted: listView.scrolledByUser = true
                onOriginYChanged: {
                    if (!listView.scrolledByUser)
                        listView.positionViewAtBeginning();
                }
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: actions.visible ? actions.top : parent.bottom
                clip: true
                spacing: Theme.spaceS
                boundsBehavior: Flickable.DragOverBounds
                model: week.content === "shown" ? week.entries : []
                onDragEnded: {
                    if (listView.contentY - listView.originY < -2 * Theme.spaceXxxl)
                        week.reload();
                }

                header: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    SkeletonList {
                        visible: week.content === "loading"
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: week.content === "failed"
                        width: parent.width - 2 * Theme.spaceL
                        failure: week.failure
                        canRetry: true
                        onRetry: week.reload()
                    }
                    SoftCard {
                        visible: week.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        innerPadding: Theme.spaceL

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            AvatarCircle {
                                initials: week.header.initials ?? ""
                            }
                            Column {
                                Layout.fillWidth: true

                                Label {
                                    width: parent.width
                                    text: week.header.name ?? ""
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.listTitle
                                    color: VeltoColors.text
                                }
                                Label {
                                    objectName: "weekRangeLabel"
                                    width: parent.width
                                    text: week.header.range ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                            }
                            Column {
                                spacing: Theme.spaceXs

                                Label {
                                    objectName: "weekTotal"
                                    anchors.right: parent.right
                                    text: week.header.total ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.headlineSmall
                                    color: VeltoColors.text
                                }
                                Pill {
                                    objectName: "weekStatusPill"
                                    anchors.right: parent.right
                                    text: week.header.statusLabel ?? ""
                                    foreground: VeltoColors[week.header.statusTone ?? "muted"]
                                    background: VeltoColors.tint(VeltoColors[week.header.statusTone ?? "muted"], 0.12)
                                }
                            }
                        }
                    }
                    CardSection {
                        objectName: "submitNote"
                        visible: week.content === "shown" && week.submitNote.length > 0
                        width: parent.width - 2 * Theme.spaceL
                        title: "Catatan pengaju"

                        Label {
                            width: parent.width
                            text: week.submitNote
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                    }
                    CardSection {
                        objectName: "reviewNote"
                        visible: week.content === "shown" && week.reviewNote.length > 0
                        width: parent.width - 2 * Theme.spaceL
                        title: "Catatan penyetuju"

                        Label {
                            width: parent.width
                            text: week.reviewNote
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                    }
                    WeekGrid {
                        visible: week.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        grid: week.grid
                    }
                    SectionHeader {
                        visible: week.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        title: "Entri"
                    }
                }
                delegate: EntryListRow {
                    required property var modelData

                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    row: modelData
                }
                footer: Column {
                    width: listView.width
                    padding: Theme.spaceL

                    KitButton {
                        objectName: "openOwnWeek"
                        visible: week.content === "shown" && week.own
                        width: parent.width - 2 * Theme.spaceL
                        text: "Buka di timesheet saya"
                        onClicked: week.openOwn()
                    }
                }
            }
            Rectangle {
                id: actions

                objectName: "reviewBar"
                visible: week.content === "shown" && week.canReview
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: actionRow.implicitHeight + 2 * Theme.spaceL
                color: VeltoColors.surface

                RowLayout {
                    id: actionRow

                    anchors.fill: parent
                    anchors.margins: Theme.spaceL
                    spacing: Theme.spaceM

                    KitButton {
                        objectName: "rejectWeek"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Tolak"
                        glyph: Theme.iconClose
                        onClicked: rejectPrompt.open()
                    }
                    KitButton {
                        objectName: "approveWeek"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Setujui"
                        glyph: Theme.iconCheck
                        fill: VeltoColors.ok
                        ink: Theme.lightInk
                        onClicked: approveConfirm.open()
                    }
                }
            }
            ConfirmDialog {
                id: approveConfirm

                parent: Overlay.overlay
                title: "Setujui timesheet?"
                message: week.approveQuestion
                confirmLabel: "Setujui"
                onAnswered: confirmed => {
                    if (confirmed)
                        week.review(true, "");
                }
            }
            PromptDialog {
                id: rejectPrompt

                parent: Overlay.overlay
                title: "Tolak timesheet"
                label: "Alasan / yang perlu diperbaiki"
                required: true
                multiline: true
                okLabel: "Tolak"
                onAnswered: text => {
                    if (text !== undefined)
                        week.review(false, text);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
