import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// Planning one selection session: kind, day, time and duration, online or in person, the meeting
// link or an automatic room, the place, the interviewer, notes and the invitation.
VeltoSheet {
    id: root

    property var applicant: null
    property string kind: "hr"
    property string day
    property int hour: 9
    property int minute: 0
    property int duration: 45
    property string mode: "online"
    property bool meet: false

    function openFor(state: var) {
        root.applicant = state;
        root.kind = state.suggestedKind();
        root.meet = state.meetConnected();
        root.day = CareersUi.dayFromToday(1);
        root.hour = 9;
        root.minute = 0;
        root.duration = 45;
        root.mode = "online";
        createMeet.checked = root.meet;
        link.text = "";
        place.text = CareersUi.interviewPlace();
        interviewer.text = "";
        notes.text = "";
        invite.checked = true;
        root.open();
    }

    parent: Overlay.overlay
    // Opens most of the way up; its heading drags it to nearly the whole window.
    openFraction: 0.88
    title: "Jadwalkan sesi seleksi"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            Layout.leftMargin: Theme.spaceL
            text: root.applicant ? root.applicant.title : ""
            textFormat: Text.PlainText
            color: VeltoColors.muted
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS
            text: "Jenis sesi"
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            options: CareersUi.interviewKinds()
            value: root.kind
            onSelected: value => root.kind = value
        }
        MenuRow {
            Layout.fillWidth: true
            glyph: "calendar_today"
            title: CareersUi.longDay(root.day)
            subtitle: "Tanggal"
            tappable: true
            onActivated: dayPicker.openOn(root.day)
        }
        MenuRow {
            Layout.fillWidth: true
            glyph: "schedule"
            title: CareersUi.timeLabel(root.hour, root.minute, root.duration)
            subtitle: "Jam & durasi"
            tappable: true
            onActivated: timePicker.openAt(String(root.hour).padStart(2, "0") + ":" + String(root.minute).padStart(2, "0"))
        }
        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            options: [30, 45, 60, 90, 120].map(m => ({
                            "value": m,
                            "label": m + " mnt",
                            "tooltip": "Durasi " + m + " menit"
                        }))
            value: root.duration
            onSelected: value => root.duration = value
        }
        SegmentedControl {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            options: [{
                    "value": "online",
                    "label": "Daring",
                    "glyph": "videocam"
                }, {
                    "value": "offline",
                    "label": "Tatap muka",
                    "glyph": "apartment"
                }]
            value: root.mode
            onSelected: value => root.mode = value
        }
        KitSwitch {
            id: createMeet

            Layout.fillWidth: true
            visible: root.mode === "online"
            enabled: root.meet
            text: "Buat ruang Velto Meet otomatis"
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            visible: root.mode === "online"
            text: root.meet ? "Tautan dikirim di undangan & muncul di halaman status pelamar" : "Velto Meet belum terhubung ke Careers — isi tautan manual"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitTextField {
            id: link

            objectName: "scheduleLink"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: root.mode === "online" && !(createMeet.checked && root.meet)
            label: "Tautan meeting"
            hint: CareersUi.meetingHint()
            inputMethodHints: Qt.ImhUrlCharactersOnly
        }
        KitScrollingTextArea {
            id: place

            objectName: "schedulePlace"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: root.mode === "offline"
            label: "Lokasi"
            hint: "Alamat lengkap & ruangan"
            lines: 1
            maxLines: 3
        }
        KitTextField {
            id: interviewer

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            label: "Pewawancara / PIC (opsional)"
            hint: "Kosong = Anda"
        }
        KitScrollingTextArea {
            id: notes

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            label: "Catatan internal (opsional)"
            maxLines: 3
        }
        KitSwitch {
            id: invite

            Layout.fillWidth: true
            text: "Kirim undangan email ke kandidat"
            checked: true
        }
        AccentButton {
            objectName: "scheduleSave"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan jadwal"
            glyph: "event_available"
            onClicked: {
                const missing = root.applicant.schedule({
                        "kind": root.kind,
                        "date": root.day,
                        "hour": root.hour,
                        "minute": root.minute,
                        "duration": root.duration,
                        "mode": root.mode,
                        "location": place.text,
                        "joinUrl": link.text,
                        "createMeet": createMeet.checked,
                        "interviewer": interviewer.text,
                        "notes": notes.text,
                        "notify": invite.checked
                    });
                if (missing !== "")
                    VeltoOneAppState.showToast(missing, true);
                else
                    root.close();
            }
        }
    }
    DatePickerDialog {
        id: dayPicker

        onPicked: day => root.day = day
    }
    TimePickerDialog {
        id: timePicker

        onPicked: (hour, minute) => {
            root.hour = hour;
            root.minute = minute;
        }
    }
}
