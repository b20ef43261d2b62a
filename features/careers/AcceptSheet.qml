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
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            implicitHeight: startCard.implicitHeight

            ColumnLayout {
                id: startCard

                width: parent.width
                spacing: 0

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
                    subtitle: "Berisi tautan onboarding pribadi (30 hari)"
                    checked: true
                }
            }
        }
        // Hiring is the one confirmation in success green.
        KitButton {
            objectName: "acceptConfirm"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Terima kandidat"
            glyph: "verified"
            fill: VeltoColors.ok
            ink: CareersUi.onFill(VeltoColors.ok)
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
