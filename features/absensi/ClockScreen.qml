import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The clock screen of the desktop: clocking needs GPS and face verification, so it is done on
// the phone; this says so.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    BigAppBar {
        id: bar

        objectName: "clockBar"
        width: parent.width
        title: "Absen"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    EmptyState {
        objectName: "clockNotice"
        anchors.centerIn: body
        width: body.width - 2 * Theme.spaceXxl
        glyph: "smartphone"
        title: "Absen dari ponsel"
        message: "Presensi memakai lokasi GPS & verifikasi wajah, jadi hanya bisa dari aplikasi Velto Duz di ponsel. Riwayat, koreksi, dan pengajuan tetap bisa dibuka di sini."
    }
}
