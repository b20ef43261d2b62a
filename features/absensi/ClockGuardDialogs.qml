import QtQuick
import QtQuick.Controls
import Velto.Absensi
import Velto.Core

// The clock button's guard with the two explanations it may show. A screen places one of these
// and calls openClock(); the dialogs sit over the whole window. Leaving the screen while the
// server is still being asked means nothing opens afterwards.
Item {
    id: root

    // The window request is in flight.
    readonly property bool checking: guard.checking
    // The calling screen is the one in front; a screen that stays alive under others narrows it.
    property bool shown: root.visible

    function openClock() {
        guard.openClock();
    }

    ClockGuard {
        id: guard

        objectName: "clockGuard"
        shown: root.shown
        onLeaveDialogRequested: leaveDialog.open()
        onDayDialogRequested: (clockedOut, endOfDay, early) => {
            dayDialog.clockedOut = clockedOut;
            dayDialog.endOfDay = endOfDay;
            dayDialog.offerEarlyLeave = early;
            dayDialog.open();
        }
    }
    ClockDialog {
        id: leaveDialog

        objectName: "leaveDialog"
        parent: Overlay.overlay
        glyph: "beach_access"
        tone: VeltoColors.info
        heading: "Hari ini tercatat izin/sakit/cuti"
        message: "Presensi tidak diperlukan untuk hari ini. Hubungi admin bila catatan ini keliru."
    }
    ClockDialog {
        id: dayDialog

        property bool clockedOut: false
        property string endOfDay

        objectName: "dayDialog"
        parent: Overlay.overlay
        glyph: dayDialog.clockedOut ? "check_circle" : "schedule"
        tone: dayDialog.clockedOut ? VeltoColors.ok : VeltoColors.warn
        heading: dayDialog.clockedOut ? "Presensi hari ini lengkap" : "Belum waktunya absen pulang"
        message: dayDialog.clockedOut ? "Absen pulang hari ini sudah tercatat. Sampai jumpa besok!" : "Anda sudah absen masuk. Jadwal pulang pukul " + dayDialog.endOfDay + "." + (dayDialog.offerEarlyLeave ? " Perlu pulang sekarang? Pilih \"Pulang lebih awal\", isi alasan, dan setujui pernyataan — catatan ditinjau atasan/HR." : "")
        onEarlyLeaveChosen: guard.leaveEarly()
    }
}
