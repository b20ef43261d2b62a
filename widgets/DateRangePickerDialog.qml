import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The days are delegates of a component that reach the dialog by id, and the Qt 6.4 linter does
// not resolve the calendar types' properties.
// qmllint disable

// The range picker the kit offers in place of a platform one: one dialog in which the first tap
// picks the start day and the next one the end day (a tap before the start starts over), a month
// at a time between two limits. picked carries both days as "yyyy-MM-dd" (a one-day range when
// only the start was tapped); cancelling picks nothing.
Dialog {
    id: root

    // The first and last days that can be picked ("yyyy-MM-dd").
    property string firstDay: "2000-01-01"
    property string lastDay: "2100-01-01"
    property string saveLabel: "Pilih"
    property int shownYear: 2000
    property int shownMonth: 0
    property string start
    property string end
    readonly property var dayLocale: Qt.locale("id_ID")

    signal picked(string start, string end)

    // Opens on a range (or on a day with an empty end, or on today with both empty).
    function openOn(start: string, end: string) {
        root.start = start;
        root.end = end;
        root.open();
    }
    // A tapped day: the start, or the end when it is not before the start.
    function tap(day: string) {
        if (root.start.length === 0 || root.end.length > 0 || day < root.start) {
            root.start = day;
            root.end = "";
        } else {
            root.end = day;
        }
    }
    // Whether the month that many months away holds a day that can be picked.
    function canStep(months: int): bool {
        const next = root.shownYear * 12 + root.shownMonth + months;
        const first = Number(root.firstDay.substring(0, 4)) * 12 + Number(root.firstDay.substring(5, 7)) - 1;
        const last = Number(root.lastDay.substring(0, 4)) * 12 + Number(root.lastDay.substring(5, 7)) - 1;
        return next >= first && next <= last;
    }
    function step(months: int) {
        if (!root.canStep(months))
            return;
        const next = root.shownYear * 12 + root.shownMonth + months;
        root.shownYear = Math.floor(next / 12);
        root.shownMonth = next % 12;
    }
    function dayText(day: string): string {
        return UiKit.formatDate(day);
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Pilih rentang tanggal"

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: ColumnLayout {
        spacing: Theme.spaceXs

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.topMargin: Theme.spaceXl
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Label {
            objectName: "rangeText"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.dayText(root.start) + " – " + root.dayText(root.end.length > 0 ? root.end : root.start)
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.dialogTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            KitToolButton {
                objectName: "rangePrevMonth"
                Accessible.name: "Bulan sebelumnya"
                enabled: root.canStep(-1)
                onClicked: root.step(-1)

                contentItem: KitIcon {
                    glyph: "chevron_left"
                    opacity: parent.enabled ? 1 : Theme.disabledOpacity
                }
            }
            Label {
                objectName: "rangeMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.dayLocale.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.listTitle
            }
            KitToolButton {
                objectName: "rangeNextMonth"
                Accessible.name: "Bulan berikutnya"
                enabled: root.canStep(1)
                onClicked: root.step(1)

                contentItem: KitIcon {
                    glyph: "chevron_right"
                    opacity: parent.enabled ? 1 : Theme.disabledOpacity
                }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: root.dayLocale

            delegate: Label {
                required property string shortName

                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: VeltoColors.muted
                font: Theme.caption
            }
        }
        // Made only while the dialog shows (MonthGrid in Qt 6.4 warns for each day it creates
        // before it is shown).
        Loader {
            Layout.fillWidth: true
            active: root.visible
            sourceComponent: Component {
                MonthGrid {
                    // Six weeks of 40-pixel days: MonthGrid in Qt 6.4 reports one row's height.
                    implicitHeight: 6 * 40
                    month: root.shownMonth
                    year: root.shownYear
                    locale: root.dayLocale

                    delegate: AbstractButton {
                        id: cell

                        required property date date
                        required property int day
                        required property bool today
                        required property int weekNumber
                        required property int month
                        required property int year
                        readonly property string key: Qt.formatDate(cell.date, "yyyy-MM-dd")
                        readonly property bool inRange: cell.key >= root.firstDay && cell.key <= root.lastDay
                        readonly property bool edge: cell.key === root.start || cell.key === root.end
                        readonly property bool between: root.end.length > 0 && cell.key > root.start && cell.key < root.end
                        // The days of the range, told to the accessibility tree as chosen.
                        readonly property bool chosen: cell.edge || cell.between

                        objectName: "rangeDay_" + cell.key
                        implicitHeight: 40
                        enabled: cell.inRange && cell.month === root.shownMonth
                        opacity: cell.enabled ? 1 : 0.3
                        Accessible.name: cell.date.toLocaleDateString(root.dayLocale, "d MMMM yyyy")
                        Accessible.checkable: true
                        Accessible.checked: cell.chosen
                        onClicked: root.tap(cell.key)

                        background: Item {
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: 36
                                visible: cell.between
                                color: Theme.fade(Theme.accent, 0.18)
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 36
                                height: 36
                                radius: 18
                                color: cell.edge ? Theme.accent : Theme.transparent
                                border.width: cell.visualFocus ? Theme.sizeFocusRing : (cell.today ? 1 : 0)
                                border.color: cell.visualFocus ? Theme.focusRing : VeltoColors.line
                            }
                        }
                        contentItem: Label {
                            text: cell.day
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: cell.edge ? Theme.textOnAccent : VeltoColors.text
                            font: Theme.bodyMedium
                        }
                    }
                }
            }
        }
    }
    footer: DialogFooter {
        confirmLabel: root.saveLabel
        confirmEnabled: root.start.length > 0
        cancelName: "rangeCancel"
        confirmName: "rangeOk"
    }

    // However the caller opens it (openOn or open), the dialog shows the month its range starts
    // in, inside its limits.
    onAboutToShow: {
        const month = UiKit.openingMonth(root.start, root.firstDay, root.lastDay);
        root.shownYear = Math.floor(month / 12);
        root.shownMonth = month % 12;
    }
    onAccepted: root.picked(root.start, root.end.length > 0 ? root.end : root.start)
}
