pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home
import Velto.Widgets
import Velto.Work

// The Work tab: what waits for the user across attendance, announcements, the Center, mail,
// reminders and checklists, one section per source, with a summary and an urgent-only filter.
Rectangle {
    id: root

    required property var route
    readonly property bool compact: root.width < 380
    readonly property bool narrow: root.width < 360

    // While another branch or a page above shows, the sections' rows are let go: they hold most
    // of the tab's memory, and the state keeps what they show, so they come back at once (at the
    // place the page was scrolled to).
    property bool sectionsMade: true
    property real leftAtY: 0
    property bool scrollingBack: false

    color: VeltoColors.paper
    // Back from a page opened here: what was done there shows.
    onVisibleChanged: {
        if (root.visible) {
            root.scrollingBack = root.leftAtY > 0;
            root.sectionsMade = true;
            screen.returned();
        } else {
            root.leftAtY = page.contentY;
            root.scrollingBack = false;
            root.sectionsMade = false;
        }
    }

    WorkScreenState {
        id: screen

        objectName: "workState"
        onActionFailed: message => toasts.show(message, true, "", null)
    }
    Component.onCompleted: screen.start()

    Flickable {
        id: page

        objectName: "workPage"
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        // The rows are laid out after they are made: the place comes back once the page is long
        // enough for it again (or the user scrolls first).
        onContentHeightChanged: {
            if (root.scrollingBack && page.contentHeight - page.height >= root.leftAtY) {
                page.contentY = root.leftAtY;
                root.scrollingBack = false;
            }
        }
        onMovementStarted: root.scrollingBack = false
        onDragEnded: {
            if (page.contentY < -64)
                screen.refresh();
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spaceS
            visible: screen.refreshing
            running: visible
            width: Theme.sizeSpinner
            height: width
        }
        Column {
            id: body

            x: Theme.spaceL
            width: page.width - 2 * Theme.spaceL
            topPadding: Theme.spaceML
            bottomPadding: Theme.spaceXxl + ShellInsets.bottom
            spacing: Theme.spaceL

            Item {
                id: header

                // Where the labelled quick-add pills leave too little room beside the date, the
                // date takes its own line above the title and the pills instead of being cut.
                readonly property bool dateAbove: dateMetrics.advanceWidth > header.width - quickAdds.width - Theme.spaceS

                width: parent.width
                height: header.dateAbove ? workDate.implicitHeight + Math.max(workTitle.implicitHeight, quickAdds.implicitHeight) : Math.max(workDate.implicitHeight + workTitle.implicitHeight, quickAdds.implicitHeight)

                TextMetrics {
                    id: dateMetrics

                    font: Theme.bodyMedium
                    text: screen.dateText
                }
                Label {
                    id: workDate

                    objectName: "workDate"
                    y: header.dateAbove ? 0 : (header.height - workDate.implicitHeight - workTitle.implicitHeight) / 2
                    width: header.dateAbove ? header.width : header.width - quickAdds.width - Theme.spaceS
                    text: screen.dateText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                Label {
                    id: workTitle

                    objectName: "workTitle"
                    y: header.dateAbove ? workDate.implicitHeight + (header.height - workDate.implicitHeight - workTitle.implicitHeight) / 2 : workDate.y + workDate.implicitHeight
                    text: "Kerja"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.heading
                    Accessible.role: Accessible.Heading
                }
                Row {
                    id: quickAdds

                    anchors.right: parent.right
                    y: header.dateAbove ? workDate.implicitHeight + (header.height - workDate.implicitHeight - quickAdds.height) / 2 : (header.height - quickAdds.height) / 2
                    spacing: Theme.spaceS

                    Repeater {
                        model: [
                            {
                                label: "Pengingat",
                                glyph: "add_alarm",
                                route: "/reminders?new=1"
                            },
                            {
                                label: "Catatan",
                                glyph: "edit_note",
                                route: "/notes/new"
                            }
                        ]

                        delegate: Item {
                            id: quick

                            required property var modelData
                            readonly property string hint: "Tambah " + quick.modelData.label.toLowerCase()

                            implicitWidth: root.compact ? round.implicitWidth : pill.implicitWidth
                            implicitHeight: Theme.sizeTap

                            RoundIconButton {
                                id: round

                                visible: root.compact
                                glyph: quick.modelData.glyph
                                tooltip: quick.hint
                                Accessible.name: quick.hint
                                onClicked: screen.go(quick.modelData.route)
                            }
                            KitButton {
                                id: pill

                                objectName: "quickAdd_" + quick.modelData.label
                                visible: !root.compact
                                buttonHeight: Theme.sizeTap
                                text: quick.modelData.label
                                glyph: quick.modelData.glyph
                                font: Theme.chip
                                Accessible.name: quick.hint
                                ToolTip.visible: pill.hovered
                                ToolTip.delay: Theme.motionTooltipDelay
                                ToolTip.text: quick.hint
                                background: Rectangle {
                                    radius: Theme.radiusPill
                                    color: pill.down ? VeltoColors.paper2 : pill.hovered ? VeltoColors.surface2 : VeltoColors.surface
                                    border.width: Theme.sizeHairline
                                    border.color: VeltoColors.line
                                }
                                onClicked: screen.go(quick.modelData.route)
                            }
                        }
                    }
                }
            }
            WorkOverview {
                objectName: "workOverview"
                width: parent.width
                loading: screen.summaryLoading
                total: screen.totalCount
                overdue: screen.overdueCount
                today: screen.todayCount
                soon: screen.soonCount
            }
            SoftCard {
                objectName: "workShortcuts"
                visible: screen.shortcuts.length > 0
                width: parent.width
                innerPadding: Theme.spaceM

                FeatureGrid {
                    objectName: "workShortcutGrid"
                    width: parent.width
                    tiles: screen.shortcuts
                }
            }
            Row {
                spacing: Theme.spaceS

                AppsChip {
                    objectName: "chipAll"
                    label: "Semua"
                    selected: !screen.urgentOnly
                    onClicked: screen.urgentOnly = false
                }
                AppsChip {
                    objectName: "chipUrgent"
                    label: "Mendesak · " + (screen.overdueCount + screen.todayCount)
                    selected: screen.urgentOnly
                    onClicked: screen.urgentOnly = true
                }
            }
            EmptyState {
                objectName: "workEmpty"
                visible: screen.empty
                width: parent.width
                glyph: "done_all"
                tone: VeltoColors.ok
                title: screen.urgentOnly ? "Tidak ada yang mendesak" : "Semua beres"
                message: screen.urgentOnly ? "Tidak ada yang terlambat atau jatuh tempo hari ini. Lihat \"Semua\" untuk tindakan berikutnya." : "Persetujuan, tanda tangan, tugas, dan pengingat yang butuh tindakan Anda akan muncul di sini."
                hasAction: screen.urgentOnly
                actionLabel: "Lihat semua"
                actionGlyph: "list"
                onAction: screen.urgentOnly = false
            }
            Repeater {
                objectName: "workSections"
                model: root.sectionsMade ? screen.sections : []

                delegate: WorkSection {
                    required property var modelData

                    width: body.width
                    section: modelData
                    narrow: root.narrow
                    onRetry: key => screen.retry(key)
                    onOpenAll: key => screen.openAll(key)
                    onOpenItem: id => screen.open(id)
                    onAct: id => screen.runAction(id)
                }
            }
        }
    }
    ToastHost {
        id: toasts
    }
}
