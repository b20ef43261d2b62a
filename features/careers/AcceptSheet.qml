import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// Hiring: the start date and the welcome e-mail.
VeltoSheet {
    id: root

    property string candidate
    property string startDay

    signal confirmed(string day, bool notify)

    parent: Overlay.overlay
    title: "Terima " + root.candidate
    onAboutToShow: {
        root.startDay = "";
        notify.checked = true;
    }

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: "Careers membuat checklist onboarding & tautan unggah dokumen, serta mengaktifkan akun Hadiro bila terhubung."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.ink3
        }
        MenuRow {
            objectName: "acceptStartDay"
            Layout.fillWidth: true
            glyph: "event_available"
            tone: VeltoColors.ok
            title: "Tanggal mulai kerja"
            subtitle: CareersUi.longDay(root.startDay)
            tappable: true
            onActivated: {
                picker.firstDay = CareersUi.dayFromToday(-30);
                picker.lastDay = CareersUi.dayFromToday(365);
                picker.openOn(CareersUi.dayFromToday(7));
            }
        }
        KitSwitch {
            id: notify

            Layout.fillWidth: true
            text: "Kirim email selamat bergabung"
            checked: true
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Berisi tautan onboarding pribadi (30 hari)"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        AccentButton {
            objectName: "acceptConfirm"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Terima kandidat"
            glyph: "verified"
            onClicked: {
                const day = root.startDay;
                const send = notify.checked;
                root.close();
                root.confirmed(day, send);
            }
        }
    }
    DatePickerDialog {
        id: picker

        onPicked: day => root.startDay = day
    }
}
