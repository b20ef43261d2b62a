pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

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
    readonly property var locale: Qt.locale("id_ID")

    signal picked(string day)

    // Opens on the given day.
    function openOn(day: string) {
        const parts = day.split("-");
        root.shownYear = Number(parts[0]);
        root.shownMonth = Number(parts[1]) - 1;
        root.chosen = day;
        root.open();
    }
    function step(months: int) {
        const next = root.shownYear * 12 + root.shownMonth + months;
        const first = Number(root.firstDay.substring(0, 4)) * 12 + Number(root.firstDay.substring(5, 7)) - 1;
        const last = Number(root.lastDay.substring(0, 4)) * 12 + Number(root.lastDay.substring(5, 7)) - 1;
        if (next < first || next > last)
            return;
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
        padding: 20
        bottomPadding: 4
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            ToolButton {
                objectName: "datePrevMonth"
                Accessible.name: "Bulan sebelumnya"
                onClicked: root.step(-1)

                contentItem: KitIcon {
                    glyph: "chevron_left"
                }
            }
            Label {
                objectName: "dateMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.locale.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.listTitle
            }
            ToolButton {
                objectName: "dateNextMonth"
                Accessible.name: "Bulan berikutnya"
                onClicked: root.step(1)

                contentItem: KitIcon {
                    glyph: "chevron_right"
                }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: root.locale

            delegate: Label {
                required property string shortName

                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: VeltoColors.muted
                font: Theme.caption
            }
        }
        MonthGrid {
            id: grid

            Layout.fillWidth: true
            month: root.shownMonth
            year: root.shownYear
            locale: root.locale

            delegate: AbstractButton {
                id: cell

                required property var model
                readonly property string day: Qt.formatDate(cell.model.date, "yyyy-MM-dd")
                readonly property bool inRange: cell.day >= root.firstDay && cell.day <= root.lastDay

                objectName: "day_" + cell.day
                implicitHeight: 40
                enabled: cell.inRange && cell.model.month === root.shownMonth
                opacity: cell.enabled ? 1 : 0.3
                Accessible.name: Qt.formatDate(cell.model.date, "d MMMM yyyy")
                onClicked: root.chosen = cell.day

                background: Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: cell.day === root.chosen ? Theme.accent : Theme.transparent
                    border.width: cell.visualFocus ? Theme.sizeFocusRing : (cell.model.today ? 1 : 0)
                    border.color: cell.visualFocus ? Theme.focusRing : VeltoColors.line
                }
                contentItem: Label {
                    text: cell.model.day
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: cell.day === root.chosen ? Theme.textOnAccent : VeltoColors.text
                    font: Theme.bodyMedium
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "dateCancel"
            text: "Batal"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "dateOk"
            text: "Pilih"
            enabled: root.chosen.length > 0
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: root.picked(root.chosen)
}
