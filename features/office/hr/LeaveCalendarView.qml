pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Office.Hr
import Velto.Widgets

// A month of who is away, Monday first, with holidays and Sundays in red, and the requests of
// the selected day below it.
Flickable {
    id: root

    // Offer the scope selector (HR and users who see every request).
    property bool showScope: false
    // Rows of other people's requests open.
    property bool openOthers: false
    readonly property alias calendarState: calendar

    signal openRequest(string id)

    contentHeight: body.implicitHeight + 4 * Theme.spaceXxl
    onShowScopeChanged: calendar.showScope = root.showScope
    onOpenOthersChanged: calendar.openOthers = root.openOthers
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: calendar.reload()
    }

    LeaveCalendarState {
        id: calendar

        objectName: "calendarState"
        onOpenRequested: id => root.openRequest(id)
        Component.onCompleted: {
            calendar.showScope = root.showScope;
            calendar.openOthers = root.openOthers;
            calendar.open();
        }
    }
    ColumnLayout {
        id: body

        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
        x: (root.width - width) / 2
        y: Theme.spaceS
        spacing: Theme.spaceSM

        RowLayout {
            Layout.fillWidth: true

            RoundIconButton {
                objectName: "calendarPrevMonth"
                glyph: "chevron_left"
                tooltip: "Bulan sebelumnya"
                onClicked: calendar.shiftMonth(-1)
            }
            Label {
                objectName: "calendarMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: calendar.monthTitle
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: calendar.monthTitle
            }
            RoundIconButton {
                objectName: "calendarNextMonth"
                glyph: "chevron_right"
                tooltip: "Bulan berikutnya"
                onClicked: calendar.shiftMonth(1)
            }
        }
        SegmentedControl {
            objectName: "calendarScope"
            visible: calendar.showScope
            Layout.fillWidth: true
            value: calendar.scope
            options: [
                {
                    "value": "team",
                    "label": "Tim saya"
                },
                {
                    "value": "all",
                    "label": "Semua karyawan"
                },
                {
                    "value": "mine",
                    "label": "Saya"
                }
            ]
            onSelected: value => calendar.chooseScope(value)
        }
        CenterErrorView {
            visible: Object.keys(calendar.failure).length > 0
            Layout.fillWidth: true
            failure: calendar.failure
            canRetry: true
            onRetry: calendar.reload()
        }
        ProgressBar {
            visible: calendar.firstLoad
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            indeterminate: true
        }
        SoftCard {
            objectName: "calendarCard"
            Layout.fillWidth: true
            innerPadding: Theme.spaceM

            Column {
                id: grid

                readonly property real cellWidth: Math.floor(width / 7)

                width: parent.width
                spacing: Theme.spaceXs

                Row {
                    Repeater {
                        model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]

                        delegate: Label {
                            required property string modelData

                            width: grid.cellWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: modelData === "Min" ? VeltoColors.bad : VeltoColors.muted
                        }
                    }
                }
                Grid {
                    columns: 7

                    Repeater {
                        model: calendar.cells

                        delegate: Item {
                            id: cell

                            required property var modelData

                            width: grid.cellWidth
                            // Width to height 0.78, capped so that a wide window keeps the month
                            // on one screen.
                            height: Math.min(Math.round(grid.cellWidth / 0.78), Theme.sizeRowIcon * 2)

                            AbstractButton {
                                id: dayButton

                                objectName: cell.modelData.day > 0 ? "day_" + cell.modelData.key : ""
                                visible: cell.modelData.day > 0
                                anchors.fill: parent
                                anchors.margins: 2
                                checkable: false
                                checked: cell.modelData.selected ?? false
                                Accessible.role: Accessible.Button
                                Accessible.name: cell.modelData.label ?? ""
                                Accessible.checked: cell.modelData.selected ?? false
                                onClicked: calendar.select(cell.modelData.key)
                                // Return and Enter choose a day as Space does.
                                Keys.onReturnPressed: event => UiKit.pressFromKeys(dayButton, event)
                                Keys.onEnterPressed: event => UiKit.pressFromKeys(dayButton, event)

                                background: Rectangle {
                                    radius: Theme.radiusControl
                                    color: cell.modelData.selected ? VeltoColors.ink : (cell.modelData.today ? VeltoColors.tabSoft : Theme.transparent)
                                }
                                contentItem: Column {
                                    spacing: 3
                                    topPadding: Theme.spaceXs

                                    Label {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: cell.modelData.day ?? ""
                                        textFormat: Text.PlainText
                                        font: Theme.sans(15, Font.ExtraBold, 0)
                                        color: cell.modelData.selected ? Theme.lightInk : (cell.modelData.holiday ? VeltoColors.bad : VeltoColors.text)
                                    }
                                    Row {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        spacing: 2

                                        Repeater {
                                            model: cell.modelData.dots ?? []

                                            delegate: Rectangle {
                                                required property var modelData

                                                width: 6
                                                height: 6
                                                radius: 3
                                                color: CenterUi.tone(modelData.tone)
                                                opacity: modelData.faded ? 0.4 : 1
                                            }
                                        }
                                    }
                                    Label {
                                        visible: (cell.modelData.more ?? "").length > 0
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: cell.modelData.more ?? ""
                                        textFormat: Text.PlainText
                                        font: Theme.micro
                                        color: cell.modelData.selected ? Theme.lightInk : VeltoColors.muted
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Repeater {
                model: calendar.legend

                delegate: Row {
                    required property var modelData

                    spacing: Theme.spaceXs

                    OfficeStatusDot {
                        anchors.verticalCenter: parent.verticalCenter
                        tone: CenterUi.tone(parent.modelData.tone)
                    }
                    Label {
                        text: parent.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
            }
        }
        SectionHeader {
            objectName: "calendarSelectedDay"
            Layout.fillWidth: true
            title: calendar.selectedTitle
        }
        Pill {
            objectName: "calendarHoliday"
            visible: calendar.holidayName.length > 0
            text: "Libur: " + calendar.holidayName
            tone: UiKit.Bad
        }
        Repeater {
            // The rows themselves, not their count: a delegate holds its own row, so none reads
            // past the end while a shorter day list replaces a longer one.
            model: calendar.dayRows

            delegate: RowCard {
                required property int index
                required property var modelData
                readonly property var row: modelData

                objectName: "calendarRow_" + index
                Layout.fillWidth: true
                icon: row.icon
                color: CenterUi.tone(row.tone)
                title: row.title
                subtitle: row.subtitle
                meta: row.meta
                badge: row.pending ? "Diproses" : ""
                badgeColor: VeltoColors.warn
                tappable: row.opens
                onTapped: calendar.openRow(index)
            }
        }
        EmptyNote {
            objectName: "calendarEmpty"
            visible: calendar.dayRows.length === 0
            Layout.fillWidth: true
            glyph: "event_available"
            title: "Semua hadir"
            message: "Tidak ada cuti/izin/WFH/dinas pada tanggal ini."
        }
    }
}
