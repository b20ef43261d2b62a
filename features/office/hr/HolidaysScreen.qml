import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The national holidays and collective leave days of a year; they do not count against the
// leave balance.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Hari libur"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            property string pickedDay
            property string deletingId

            color: VeltoColors.paper

            HolidaysState {
                id: holidays

                objectName: "holidaysState"
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            BigAppBar {
                id: bar

                objectName: "holidaysBar"
                width: parent.width
                title: "Hari libur"
                canGoBack: true
                onBack: CenterUi.back()
            }
            RowLayout {
                id: yearBar

                anchors.top: bar.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceM

                RoundIconButton {
                    objectName: "yearPrev"
                    glyph: "chevron_left"
                    tooltip: "Tahun sebelumnya"
                    onClicked: holidays.shiftYear(-1)
                }
                Label {
                    objectName: "yearLabel"
                    text: holidays.year
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Tahun " + holidays.year
                }
                RoundIconButton {
                    objectName: "yearNext"
                    glyph: "chevron_right"
                    tooltip: "Tahun berikutnya"
                    onClicked: holidays.shiftYear(1)
                }
            }
            CenterListView {
                id: list

                objectName: "holidaysList"
                anchors.top: yearBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                placeholder: ({
                        "loading": "skeleton",
                        "failed": "error",
                        "empty": "empty"
                    })[holidays.phase] ?? ""
                failure: holidays.failure
                skeletonRows: 4
                rowGap: Theme.spaceSM
                // The add button floats over the list's end: the last row's delete stays clear of
                // it.
                footerRoom: Theme.sizeTap + 2 * Theme.spaceXl
                emptyGlyph: "celebration"
                emptyTitle: "Belum ada hari libur"
                emptyMessage: "Tambahkan libur nasional & cuti bersama agar tidak memotong saldo cuti."
                model: holidays.phase === "shown" ? holidays.rows : []
                onRetryRequested: holidays.reload()
                onRefreshRequested: holidays.reload()

                delegate: RowLayout {
                    id: holidayRow

                    required property int index
                    required property var modelData
                    readonly property var row: holidayRow.modelData

                    x: Theme.spaceL
                    width: list.width - 2 * Theme.spaceL
                    spacing: Theme.spaceS

                    RowCard {
                        objectName: "holiday_" + holidayRow.index
                        Layout.fillWidth: true
                        icon: "celebration"
                        color: VeltoColors.bad
                        title: holidayRow.row.title
                        subtitle: holidayRow.row.subtitle
                    }
                    RoundIconButton {
                        objectName: "holidayDelete_" + holidayRow.index
                        glyph: "delete_outline"
                        tooltip: "Hapus hari libur"
                        onClicked: {
                            pageRoot.deletingId = holidayRow.row.id;
                            confirmDelete.message = holidayRow.row.title;
                            confirmDelete.open();
                        }
                    }
                }
            }
            RoundIconButton {
                objectName: "holidayAdd"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceXl
                glyph: "add"
                tooltip: "Tambah hari libur"
                fill: Theme.accent
                onClicked: {
                    const range = holidays.pickerRange();
                    datePicker.firstDay = range.first;
                    datePicker.lastDay = range.last;
                    datePicker.openOn(range.start);
                }
            }
            DatePickerDialog {
                id: datePicker

                parent: Overlay.overlay
                onPicked: day => {
                    pageRoot.pickedDay = day;
                    namePrompt.label = holidays.dayLabel(day);
                    namePrompt.open();
                }
            }
            PromptDialog {
                id: namePrompt

                objectName: "holidayName"
                parent: Overlay.overlay
                title: "Nama hari libur"
                required: true
                minLength: 2
                okLabel: "Tambah"
                onAnswered: text => {
                    if (text !== undefined)
                        holidays.add(pageRoot.pickedDay, text);
                }
            }
            ConfirmDialog {
                id: confirmDelete

                objectName: "holidayDeleteConfirm"
                parent: Overlay.overlay
                title: "Hapus hari libur?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        holidays.remove(pageRoot.deletingId);
                }
            }
            ToastHost {
                id: toast

                anchors.fill: parent
            }
        }
    }
}
