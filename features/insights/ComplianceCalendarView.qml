import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// The compliance calendar tab: a month grid, Monday first, with each deadline day coloured by
// its most urgent item, and the month's (or the picked day's) items by day.
// The items are the rows of a list under the grid as its header, so a busy month makes only the
// tiles in view.
ListView {
    id: root

    property string category
    property string tab: "calendar"
    readonly property ComplianceCalendarState calendar: state
    // Read once per change; the cells are kept from month to month and only take the new values.
    readonly property var cells: state.cells

    signal openItem(string id)

    clip: true
    spacing: Theme.spaceSM
    model: state.rows
    reuseItems: true
    footer: Item {
        height: Theme.spaceXxl * 2
    }

    ComplianceCalendarState {
        id: state

        objectName: "complianceCalendar"
        category: root.category
    }
    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: root.calendar.reload()
    }
    header: Item {
        width: root.width
        implicitHeight: column.implicitHeight + Theme.spaceXs + Theme.spaceSM

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceXs
            width: root.width - 2 * Theme.spaceL
            spacing: Theme.spaceSM

            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceM
                implicitHeight: grid.implicitHeight + 2 * Theme.spaceM

                ColumnLayout {
                    id: grid

                    width: parent.width
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true

                        IconToolButton {
                            glyph: "chevron_left"
                            tooltip: "Bulan sebelumnya"
                            onClicked: root.calendar.shift(-1)
                        }
                        Label {
                            objectName: "calendarMonth"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: root.calendar.monthTitle
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            Accessible.role: Accessible.Heading
                        }
                        IconToolButton {
                            glyph: "chevron_right"
                            tooltip: "Bulan berikutnya"
                            onClicked: root.calendar.shift(1)
                        }
                    }
                    // A positioner rather than a grid layout: seven equal columns need no
                    // layout pass over the 42 cells each time a month's counts arrive.
                    Grid {
                        id: days

                        readonly property real cellWidth: grid.width / 7

                        Layout.fillWidth: true
                        columns: 7
                        columnSpacing: 0
                        rowSpacing: 0

                        Repeater {
                            model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]

                            Label {
                                required property string modelData

                                width: days.cellWidth
                                horizontalAlignment: Text.AlignHCenter
                                bottomPadding: Theme.spaceXsS
                                text: modelData
                                textFormat: Text.PlainText
                                font: Theme.labelSmall
                                color: VeltoColors.muted
                            }
                        }
                        Repeater {
                            model: root.cells.length

                            AbstractButton {
                                id: cell

                                required property int index
                                readonly property var modelData: root.cells[cell.index] ?? ({})
                                readonly property bool hasItems: cell.modelData.day > 0 && cell.modelData.count > 0
                                readonly property color dayColor: InsightsUi.color(cell.modelData.tone ?? "info")

                                width: days.cellWidth
                                height: Theme.sizeFilledButton
                                enabled: cell.hasItems
                                Accessible.name: cell.modelData.label ?? ""
                                Accessible.role: cell.hasItems ? Accessible.Button : Accessible.StaticText
                                Accessible.selected: cell.modelData.selected === true
                                onClicked: root.calendar.select(cell.modelData.key)

                                background: Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: 1.5
                                    radius: Theme.radiusNote
                                    color: cell.modelData.selected === true ? VeltoColors.ink : cell.modelData.today === true ? VeltoColors.paper2 : Theme.transparent
                                }
                                contentItem: Column {
                                    visible: cell.modelData.day > 0
                                    spacing: Theme.spaceXxs
                                    topPadding: Theme.spaceXs

                                    Label {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: cell.modelData.day > 0 ? String(cell.modelData.day) : ""
                                        textFormat: Text.PlainText
                                        font.pixelSize: Theme.chip.pixelSize
                                        font.weight: cell.hasItems ? Font.ExtraBold : Font.Medium
                                        color: cell.modelData.selected === true ? VeltoColors.paper : cell.hasItems ? VeltoColors.text : VeltoColors.muted
                                    }
                                    Row {
                                        visible: cell.hasItems
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        spacing: Theme.spaceXxs

                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: Theme.spaceS - 2
                                            height: width
                                            radius: width / 2
                                            color: cell.dayColor
                                        }
                                        Label {
                                            visible: cell.modelData.count > 1
                                            text: String(cell.modelData.count)
                                            textFormat: Text.PlainText
                                            // 9.5 px: the count stays smaller than the day.
                                            font.family: Theme.badge.family
                                            font.pixelSize: Theme.badge.pixelSize * 19 / 22
                                            font.weight: Font.Bold
                                            color: cell.modelData.selected === true ? VeltoColors.paper : cell.dayColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            KitChip {
                visible: root.calendar.selectedDay.length > 0
                text: root.calendar.selectedLabel
                glyph: "close"
                chosen: true
                onClicked: root.calendar.select(root.calendar.selectedDay)
            }
            CenterErrorView {
                visible: Object.keys(root.calendar.failure).length > 0
                Layout.fillWidth: true
                failure: root.calendar.failure
                canRetry: true
                onRetry: root.calendar.reload()
            }
            SkeletonList {
                visible: !root.calendar.hasItems && Object.keys(root.calendar.failure).length === 0
                Layout.fillWidth: true
                rowCount: 3
            }
            EmptyNote {
                visible: root.calendar.hasItems && root.count === 0
                Layout.fillWidth: true
                glyph: "event_available"
                title: "Tidak ada tenggat"
                message: root.calendar.emptyMessage
            }
        }
    }
    delegate: Column {
        id: row

        required property var modelData

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS
        topPadding: row.modelData.first ? Theme.spaceXs : 0

        Label {
            visible: row.modelData.first
            text: row.modelData.caption
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
        ComplianceTile {
            id: tile

            width: parent.width
            item: row.modelData.item
            showStatus: row.modelData.item.status === "review"
            onTapped: root.openItem(tile.tile.id)
        }
    }
}
