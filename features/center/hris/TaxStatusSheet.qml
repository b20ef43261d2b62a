import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Asks the date of a payment or a report mark, and for a payment the NTPN; finished carries
// {day, ntpn}, undefined when dismissed.
VeltoSheet {
    id: root

    property string dateLabel
    property bool asksNtpn: false
    property string startNtpn
    property string day
    // The detail's state: it formats the chosen day and bounds the picker.
    property TaxDetailState detailState

    onAboutToShow: {
        root.day = Qt.formatDate(new Date(), "yyyy-MM-dd");
        ntpnField.text = root.startNtpn;
    }

    ColumnLayout {
        width: root.width - 2 * Theme.spaceXl
        x: Theme.spaceXl
        spacing: Theme.spaceM

        FormTapBox {
            Layout.fillWidth: true
            label: root.dateLabel
            value: root.detailState ? root.detailState.dayText(root.day) : ""
            glyph: "calendar_today"
            onTapped: {
                picker.startDay = root.day;
                picker.open();
            }
        }
        Label {
            visible: root.asksNtpn
            text: "NTPN"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
        }
        TextField {
            id: ntpnField

            objectName: "ntpnField"
            visible: root.asksNtpn
            Layout.fillWidth: true
            color: VeltoColors.text
            placeholderText: "16 karakter dari bukti penerimaan negara"
            placeholderTextColor: VeltoColors.faint
            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText // qmllint disable
            Accessible.name: "NTPN"
            onTextEdited: {
                const kept = root.detailState ? root.detailState.filterNtpn(ntpnField.text) : ntpnField.text;
                if (kept !== ntpnField.text) {
                    ntpnField.text = kept;
                    ntpnField.cursorPosition = kept.length;
                }
            }
            onAccepted: root.closeWith({
                    "day": root.day,
                    "ntpn": ntpnField.text
                })
        }
        AccentButton {
            objectName: "statusConfirm"
            Layout.fillWidth: true
            text: "Konfirmasi"
            glyph: "check"
            onClicked: root.closeWith({
                    "day": root.day,
                    "ntpn": ntpnField.text
                })
        }
    }
    DatePickerDialog {
        id: picker

        parent: Overlay.overlay
        firstDay: "2000-01-01"
        lastDay: root.detailState ? root.detailState.lastStatusDay() : ""
        onPicked: day => root.day = day
    }
}
