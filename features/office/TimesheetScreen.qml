import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The employee's week: navigator, timer, status, the grid of hours and the entries by day; log
// time, run the timer, submit and withdraw the week.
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

            TimesheetScreenState {
                id: sheet

                objectName: "timesheetState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onEntrySheet: request => entrySheet.openFor(request)
                Component.onCompleted: sheet.open(root.route.args?.week ?? "")
            }
            BigAppBar {
                id: bar

                objectName: "timesheetBar"
                // The summary and the approvals bring their own bar with its way back.
                visible: pages.depth <= 1
                width: parent.width
                title: "Timesheet"
                canGoBack: true
                onBack: pages.depth > 1 ? pages.pop() : (root.StackView.view ? root.StackView.view.pop() : CenterUi.back())

                KitToolButton {
                    objectName: "openSummary"
                    ToolTip.text: "Ringkasan & ekspor"
                    ToolTip.visible: hovered
                    Accessible.name: ToolTip.text
                    onClicked: pages.push(CenterUi.viewFor("TimesheetSummaryScreen"), {
                            "route": {
                                "screen": "TimesheetSummaryScreen",
                                "gate": "Ringkasan jam kerja",
                                "args": {}
                            }
                        })

                    contentItem: KitIcon {
                        glyph: "insights"
                    }
                }
                KitToolButton {
                    objectName: "openApprovals"
                    ToolTip.text: "Persetujuan"
                    ToolTip.visible: hovered
                    Accessible.name: sheet.approvals > 0 ? ToolTip.text + ", " + sheet.approvals : ToolTip.text
                    onClicked: pages.push(CenterUi.viewFor("TimesheetApprovalsScreen"), {
                            "route": {
                                "screen": "TimesheetApprovalsScreen",
                                "gate": "Persetujuan timesheet",
                                "args": {}
                            }
                        })

                    contentItem: Item {
                        implicitWidth: Theme.sizeIcon
                        implicitHeight: Theme.sizeIcon

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "fact_check"
                        }
                        CountBadge {
                            objectName: "approvalsBadge"
                            visible: sheet.approvals > 0
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.rightMargin: -Theme.spaceS
                            anchors.topMargin: -Theme.spaceXs
                            count: sheet.approvals
                        }
                    }
                }
            }
            StackView {
                id: pages

                anchors.top: bar.visible ? bar.bottom : parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                initialItem: listView
                // Back from the approvals: their count is loaded again.
                onDepthChanged: {
                    if (pages.depth === 1)
                        sheet.loadApprovals();
                }
            }
            ListView {
                id: listView

                // Until the user scrolls, the list starts at its header: a header that grows
                // once the data arrived would otherwise push its top out of view.
                property bool scrolledByUser: false

                objectName: "timesheetList"
                onMovementStarted: listView.scrolledByUser = true
                onOriginYChanged: {
                    if (!listView.scrolledByUser)
                        listView.positionViewAtBeginning();
                }
                clip: true
                spacing: Theme.spaceS
                boundsBehavior: Flickable.DragOverBounds
                model: sheet.content === "shown" ? sheet.entries : []
                onDragEnded: {
                    if (listView.contentY - listView.originY < -2 * Theme.spaceXxxl)
                        sheet.refreshAll();
                }

                header: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    TimesheetWeekNav {
                        width: parent.width - 2 * Theme.spaceL
                        nav: sheet.nav
                        onPrevious: sheet.shiftWeek(-1)
                        onNext: sheet.shiftWeek(1)
                        onPick: {
                            picker.firstDay = sheet.nav.pickerFirst;
                            picker.lastDay = sheet.nav.pickerLast;
                            picker.openOn(sheet.nav.pickerStart);
                        }
                    }
                    SkeletonList {
                        visible: sheet.content === "loading"
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: sheet.content === "failed"
                        width: parent.width - 2 * Theme.spaceL
                        failure: sheet.failure
                        canRetry: true
                        onRetry: sheet.reload()
                    }
                    TimesheetTimerCard {
                        visible: sheet.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        timer: sheet.timer
                        clock: sheet.clock
                        clockSpoken: sheet.clockSpoken
                        onStartRequested: timerSheet.start()
                        onStopRequested: sheet.stopTimer(false)
                        onDiscardRequested: confirmDiscard.open()
                    }
                    Rectangle {
                        objectName: "statusBanner"
                        visible: sheet.content === "shown" && (sheet.banner.visible ?? false)
                        width: parent.width - 2 * Theme.spaceL
                        height: bannerRow.implicitHeight + 2 * Theme.spaceM
                        radius: Theme.radiusControl
                        color: VeltoColors.tint(VeltoColors[sheet.banner.tone ?? "muted"], 0.1)
                        border.width: 1
                        border.color: VeltoColors.tint(VeltoColors[sheet.banner.tone ?? "muted"], 0.3)

                        Row {
                            id: bannerRow

                            x: Theme.spaceM
                            y: Theme.spaceM
                            width: parent.width - 2 * Theme.spaceM
                            spacing: Theme.spaceS

                            KitIcon {
                                glyph: sheet.banner.icon ?? ""
                                tone: VeltoColors[sheet.banner.tone ?? "muted"]
                            }
                            Label {
                                objectName: "statusBannerText"
                                width: parent.width - Theme.sizeIcon - Theme.spaceS
                                text: sheet.banner.text ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.text
                            }
                        }
                    }
                    WeekGrid {
                        visible: sheet.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        grid: sheet.grid
                        tappable: sheet.editable
                        onCellTapped: (row, day) => sheet.addFromCell(row, day)
                    }
                    SectionHeader {
                        visible: sheet.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        title: "Entri"
                    }
                }
                delegate: EntryListRow {
                    required property var modelData

                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    row: modelData
                    tappable: sheet.editable
                    onTapped: entry => sheet.editEntry(entry)
                }
                footer: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    AccentButton {
                        objectName: "submitWeek"
                        visible: sheet.content === "shown" && sheet.submitLabel.length > 0
                        width: parent.width - 2 * Theme.spaceL
                        text: sheet.submitLabel
                        glyph: Theme.iconSend
                        onClicked: submitPrompt.open()
                    }
                    KitButton {
                        objectName: "withdrawWeek"
                        visible: sheet.content === "shown" && sheet.canWithdraw
                        width: parent.width - 2 * Theme.spaceL
                        text: "Tarik pengajuan"
                        glyph: "undo"
                        onClicked: sheet.withdraw()
                    }
                    Item {
                        width: 1
                        height: Theme.sizeTap + Theme.spaceXxl
                    }
                }
            }
            AccentButton {
                objectName: "logTime"
                visible: sheet.editable && pages.depth === 1
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceXl
                text: "Catat jam"
                glyph: "more_time"
                fullWidth: false
                onClicked: sheet.addEntry()
            }
            DatePickerDialog {
                id: picker

                parent: Overlay.overlay
                onPicked: day => sheet.pickWeek(day)
            }
            PromptDialog {
                id: submitPrompt

                objectName: "submitPrompt"
                parent: Overlay.overlay
                title: "Ajukan timesheet"
                label: "Catatan untuk penyetuju (opsional)"
                helper: sheet.submitHelper
                multiline: true
                okLabel: "Ajukan"
                onAnswered: text => {
                    if (text !== undefined)
                        sheet.submit(text);
                }
            }
            ConfirmDialog {
                id: confirmDiscard

                parent: Overlay.overlay
                title: "Batalkan timer?"
                message: "Waktu berjalan tidak akan dicatat."
                confirmLabel: "Batalkan timer"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        sheet.stopTimer(true);
                }
            }
            EntrySheet {
                id: entrySheet

                parent: Overlay.overlay
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFinished: value => {
                    if (value === true)
                        sheet.reload();
                }
            }
            TimerSheet {
                id: timerSheet

                parent: Overlay.overlay
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFinished: value => {
                    if (value === true)
                        sheet.reload();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
