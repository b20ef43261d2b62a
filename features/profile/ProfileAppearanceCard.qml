import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Tampilan": the theme choice, the notification settings, reduced motion and the tour replay.
SoftCard {
    id: root

    required property ProfileScreenState state

    ColumnLayout {
        width: parent.width
        spacing: 0

        MenuRow {
            Layout.fillWidth: true
            glyph: "dark_mode"
            tone: VeltoColors.accentMeet
            title: "Tema"
            subtitle: "Mode gelap nyaman untuk malam hari & hemat baterai layar OLED"
            last: true
        }
        SegmentedControl {
            objectName: "themeChoice"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceM
            value: root.state.themeMode
            options: [
                {
                    value: 0,
                    label: "Sistem",
                    glyph: "brightness_auto"
                },
                {
                    value: 1,
                    label: "Terang",
                    glyph: "light_mode"
                },
                {
                    value: 2,
                    label: "Gelap",
                    glyph: "dark_mode"
                }
            ]
            onSelected: mode => root.state.setThemeMode(mode)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
        MenuRow {
            Layout.fillWidth: true
            glyph: "notifications"
            tone: VeltoColors.warn
            title: "Pengaturan notifikasi"
            subtitle: "Pilih jenis notifikasi: pesan, meeting, absensi, game, dan lainnya"
            tappable: true
            onActivated: VeltoOneAppState.router.push("/notifications/settings")
        }
        MenuRow {
            objectName: "reduceMotionRow"
            Layout.fillWidth: true
            glyph: "motion_photos_off"
            tone: VeltoColors.accentCareers
            title: "Kurangi gerakan"
            subtitle: "Transisi & animasi diperkecil (juga untuk Resepsionis)"
            tappable: true
            onActivated: root.state.setReduceMotion(!root.state.reduceMotion)
            trailing: Component {
                KitSwitch {
                    checked: root.state.reduceMotion
                    onToggled: root.state.setReduceMotion(checked)
                }
            }
        }
        MenuRow {
            objectName: "replayTourRow"
            Layout.fillWidth: true
            glyph: "tour"
            tone: Theme.accent
            title: "Ulangi tur perkenalan"
            subtitle: "Lihat lagi tur singkat & tips fitur baru"
            tappable: true
            last: true
            onActivated: root.state.replayTour()
        }
    }
}
