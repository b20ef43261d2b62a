// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// The calendar: the month grid with the selected day's list, the month's agenda, or one day,
// over the events of the month's six weeks.
Rectangle {
    id: root

    // The route's "date" ("yyyy-MM-dd"), "view" ("agenda", "day", else the month) and the
    // outcome of a Google connection ("ok" or another; null when absent).
    property string date
    property string view
    property var google: null
    // This page is the one shown: false while a page opened from it lies above it.
    property bool onTop: true
    // A page opened from here may change what the calendar shows (a holiday, a reminder, a
    // Google connection): the span is loaded again when it closes.
    property bool reloadOnReturn: false

    signal backRequested

    function push(location: string) {
        root.reloadOnReturn = true;
        VeltoOneAppState.router.push(location);
    }

    onOnTopChanged: {
        if (root.onTop && root.reloadOnReturn) {
            root.reloadOnReturn = false;
            calendar.load();
        }
    }

    objectName: "calendarScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        calendar.start(root.date, root.view);
        if (root.google !== null)
            Qt.callLater(() => VeltoOneAppState.showToast(calendar.googleMessage(root.google), root.google !== "ok"));
    }

    // Ten pixels of text as the text-size setting draws them, beside ten fixed ones.
    FontMetrics {
        id: scaledTen

        font: Theme.sans(10, Font.Normal, 0)
    }
    FontMetrics {
        id: fixedTen

        font: Theme.fixedSans(10, Font.Normal, 0)
    }
    CalendarScreenState {
        id: calendar

        objectName: "calendarState"
        onRouteRequested: route => root.push(route)
        onDetailRequested: detail => {
            sheet.detail = detail;
            sheet.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Kalender"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "calendarToday"
            glyph: "today"
            tooltip: "Hari ini"
            enabled: !calendar.showsToday
            onClicked: calendar.today()
        }
        IconToolButton {
            objectName: "calendarFilterButton"
            glyph: "filter_list"
            tooltip: "Saring kategori"
            onClicked: {
                if (calendar.filterCategories.length > 0)
                    filter.ask(calendar.filterCategories, calendar.hidden);
            }

            Rectangle {
                visible: calendar.hasHidden
                x: parent.width - width - Theme.spaceS
                y: Theme.spaceS
                width: 8
                height: 8
                radius: 4
                color: Theme.accent
            }
        }
        IconToolButton {
            id: moreButton

            objectName: "calendarMore"
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: moreMenu.popupUnder(moreButton)
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            running: calendar.busy
            onTriggered: calendar.load()
        }

        ContentWidth {
            y: Theme.spaceS
            width: flick.width
            maximumWidth: Theme.sizeFormWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SegmentedControl {
                    objectName: "calendarViews"
                    Layout.fillWidth: true
                    // Icons only while there is room for them beside the labels, and not under a
                    // text size that would squeeze the labels.
                    readonly property bool roomy: width >= 360 && scaledTen.height <= fixedTen.height * 1.15
                    options: [
                        {
                            "value": 0,
                            "label": "Bulan",
                            "glyph": roomy ? "calendar_view_month" : ""
                        },
                        {
                            "value": 1,
                            "label": "Agenda",
                            "glyph": roomy ? "view_agenda" : ""
                        },
                        {
                            "value": 2,
                            "label": "Hari",
                            "glyph": roomy ? "calendar_view_day" : ""
                        }
                    ]
                    value: calendar.view
                    onSelected: value => calendar.view = value
                }
                // The day view's line of categories not loaded stands above its day navigation,
                // the other views' under their month bar.
                InfoLine {
                    visible: calendar.hasRange && calendar.view === 2 && calendar.unavailableText !== ""
                    Layout.fillWidth: true
                    glyph: "cloud_off"
                    text: calendar.unavailableText
                }
                // The month bar, or in the day view the day navigation, which waits for the events.
                CalendarNavBar {
                    visible: calendar.view !== 2 || calendar.hasRange
                    Layout.fillWidth: true
                    dayMode: calendar.view === 2
                    title: calendar.view === 2 ? calendar.dayDate : calendar.monthTitle
                    weekday: calendar.dayWeekday
                    busy: calendar.view !== 2 && calendar.busy
                    onPrevious: calendar.view === 2 ? calendar.stepDay(-1) : calendar.goMonth(-1)
                    onNext: calendar.view === 2 ? calendar.stepDay(1) : calendar.goMonth(1)
                }
                CalendarGridSkeleton {
                    visible: !calendar.hasRange && calendar.errorText === ""
                    Layout.fillWidth: true
                }
                ErrorState {
                    objectName: "calendarError"
                    visible: !calendar.hasRange && calendar.errorText !== ""
                    Layout.fillWidth: true
                    error: calendar.errorText
                    canRetry: true
                    onRetry: calendar.load()
                }
                InfoLine {
                    visible: calendar.hasRange && calendar.view !== 2 && calendar.unavailableText !== ""
                    Layout.fillWidth: true
                    glyph: "cloud_off"
                    text: calendar.unavailableText
                }
                CalendarMonthGrid {
                    visible: calendar.hasRange && calendar.view === 0
                    Layout.fillWidth: true
                    cells: calendar.cells
                    onPicked: key => calendar.selectKey(key)
                }
                CalendarDayList {
                    visible: calendar.hasRange && calendar.view !== 1
                    Layout.fillWidth: true
                    header: calendar.view === 0
                    headerText: calendar.dayHeader
                    note: calendar.dayNote
                    tiles: calendar.dayTiles
                    onOpenRequested: index => calendar.open(index)
                }
                CalendarAgendaList {
                    visible: calendar.hasRange && calendar.view === 1
                    Layout.fillWidth: true
                    days: calendar.agenda
                    emptyText: calendar.agendaEmptyText
                    onOpenRequested: index => calendar.open(index)
                    onNextMonth: calendar.goMonth(1)
                }
            }
        }
    }
    KitMenu {
        id: moreMenu

        objectName: "calendarMoreMenu"
        entries: [
            {
                "glyph": "ios_share",
                "label": "Tambah ke kalender HP",
                "action": "/calendar/subscribe"
            },
            {
                "glyph": "event_available",
                "label": "Kelola hari libur",
                "action": "/calendar/holidays",
                "visible": calendar.canManageHolidays
            }
        ]
        onFinished: value => {
            if (value !== undefined)
                root.push(value);
        }
    }
    CalendarFilterSheet {
        id: filter

        parent: Overlay.overlay
        onApplied: hidden => calendar.applyHidden(hidden)
    }
    CalendarEventSheet {
        id: sheet

        objectName: "calendarEventSheet"
        parent: Overlay.overlay
    }
}
