import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The days are delegates of a component that reach the dialog by id, and the Qt 6.4 linter does
// not resolve the calendar types' properties.
// qmllint disable

// The day picker the kit offers in place of a platform one: a month at a time between two
// limits, starting on a given day. picked carries the chosen day as "yyyy-MM-dd"; cancelling
// picks nothing.
Dialog {
    id: root

    // The first and last days that can be picked, and the day shown first ("yyyy-MM-dd").
    property string firstDay: "2000-01-01"
    property string lastDay: "2100-01-01"
    property string startDay
    property int shownYear: 2000
    property int shownMonth: 0
    property string chosen
    // The cancel button's label, for pickers where cancelling has a meaning of its own.
    property string cancelText: "Batal"
    readonly property var dayLocale: Qt.locale("id_ID")

    signal picked(string day)

    // Opens on the given day.
    function openOn(day: string) {
        root.startDay = day;
        root.open();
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

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Pilih tanggal"

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXl
        bottomPadding: Theme.spaceXs
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            KitToolButton {
                objectName: "datePrevMonth"
                Accessible.name: "Bulan sebelumnya"
                enabled: root.canStep(-1)
                onClicked: root.step(-1)

                contentItem: KitIcon {
                    glyph: "chevron_left"
                    opacity: parent.enabled ? 1 : Theme.disabledOpacity
                }
            }
            Label {
                objectName: "dateMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.dayLocale.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.listTitle
            }
            KitToolButton {
                objectName: "dateNextMonth"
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
        // The days are made only while the dialog shows: MonthGrid in Qt 6.4 prints a context
        // warning for each of its 42 days when it is created.
        Loader {
            Layout.fillWidth: true
            active: root.visible
            sourceComponent: Component {
                MonthGrid {
                    // Six weeks of 40-pixel days: MonthGrid in Qt 6.4 reports the height of one
                    // row, and in a layout its weeks were drawn on top of each other.
                    implicitHeight: 6 * 40
                    month: root.shownMonth
                    year: root.shownYear
                    locale: root.dayLocale

                    // Every role of the day as a required property.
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
                        // The chosen day, told to the accessibility tree as chosen.
                        readonly property bool chosen: cell.key === root.chosen

                        objectName: "day_" + cell.key
                        implicitHeight: 40
                        enabled: cell.inRange && cell.month === root.shownMonth
                        opacity: cell.enabled ? 1 : 0.3
                        Accessible.name: cell.date.toLocaleDateString(root.dayLocale, "d MMMM yyyy")
                        onClicked: root.chosen = cell.key

                        background: Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            radius: 18
                            color: cell.key === root.chosen ? Theme.accent : Theme.transparent
                            border.width: cell.visualFocus ? Theme.sizeFocusRing : (cell.today ? 1 : 0)
                            border.color: cell.visualFocus ? Theme.focusRing : VeltoColors.line
                        }
                        contentItem: Label {
                            text: cell.day
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: cell.key === root.chosen ? Theme.textOnAccent : VeltoColors.text
                            font: Theme.bodyMedium
                        }
                    }
                }
            }
        }
    }
    footer: DialogFooter {
        confirmLabel: "Pilih"
        cancelLabel: root.cancelText
        confirmEnabled: root.chosen.length > 0
        cancelName: "dateCancel"
        confirmName: "dateOk"
    }

    // However the caller opens it, the dialog shows the day it starts on, inside its limits.
    onAboutToShow: {
        if (root.startDay.length > 0)
            root.chosen = root.startDay;
        const month = UiKit.openingMonth(root.chosen, root.firstDay, root.lastDay);
        root.shownYear = Math.floor(month / 12);
        root.shownMonth = month % 12;
    }
    onAccepted: root.picked(root.chosen)
}
