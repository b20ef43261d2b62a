import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Proses PHK": the stop day and an optional reason. The sheet stays open until the server took
// the termination, so a refusal keeps what was entered.
VeltoSheet {
    id: root

    required property EmployeeDetailState detail
    property string day

    // Opens the sheet on today with an empty reason.
    function start() {
        root.day = root.detail.today;
        reason.text = "";
        root.open();
    }

    objectName: "phkSheet"
    parent: Overlay.overlay
    title: "Proses PHK"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.detail.phkLine
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            implicitHeight: note.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusNote
            color: VeltoColors.warnSoft

            Label {
                id: note

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                text: "Data pegawai dan riwayat projeknya TIDAK dihapus. Penugasan berjalan ditutup per tanggal berhenti dan pegawai dapat diaktifkan kembali kapan saja."
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
        }
        TapField {
            objectName: "stopDay"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            label: "Tanggal berhenti"
            glyph: "calendar_today"
            value: root.detail.stopLabel(root.day)
            onTapped: {
                dayPicker.firstDay = root.detail.stopFirst;
                dayPicker.lastDay = root.detail.stopLast;
                dayPicker.openOn(root.day);
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceXs

            KitTextArea {
                id: reason

                objectName: "phkReason"
                // Tab and Shift+Tab move on, as from a line field: the text holds no tab characters.
                Keys.onTabPressed: event => {
                    event.accepted = true;
                    reason.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); // qmllint disable
                }
                Keys.onBacktabPressed: event => {
                    event.accepted = true;
                    reason.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); // qmllint disable
                }
                Layout.fillWidth: true
                Layout.minimumHeight: 72
                wrapMode: TextEdit.Wrap
                label: "Alasan (opsional)"
                onTextChanged: {
                    if (reason.length > 240)
                        reason.remove(240, reason.length);
                }
            }
        }
        KitButton {
            objectName: "phkConfirm"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            fill: VeltoColors.bad
            ink: Theme.textOnError
            glyph: "person_off"
            text: "Proses PHK"
            busy: root.detail.busy
            onClicked: root.detail.terminate(root.day, reason.text)
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        onPicked: day => root.day = day
    }
}
