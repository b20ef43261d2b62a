import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The gallery's surfaces, rows, tiles, labels, avatars, buttons, swipe rows and placeholders.
ColumnLayout {
    id: root

    spacing: Theme.spaceM

    HeroCard {
        Layout.fillWidth: true

        Row {
            spacing: Theme.spaceM

            VeltoMark {
                size: 40
                tone: VeltoTheme.lightInk
            }
            Label {
                text: "Selamat pagi"
                textFormat: Text.PlainText
                color: VeltoTheme.lightInk
                font: Theme.headlineSmall
            }
        }
    }
    SectionTitle {
        Layout.fillWidth: true
        title: "Pintasan"
        actionLabel: "Semua"
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        QuickAction {
            objectName: "galleryQuickAction"
            width: 84
            glyph: Theme.iconMail
            label: "Surat"
            tone: VeltoColors.accentCenter
            count: 3
        }
        QuickAction {
            width: 84
            glyph: Theme.iconClock
            label: "Absensi"
            tone: VeltoColors.accentAbsensi
        }
        StatTile {
            objectName: "galleryStatTile"
            width: 160
            value: UiKit.formatNumberId(1234567)
            label: "Dokumen"
            glyph: Theme.iconMenu
            iconTone: VeltoColors.info
            tappable: true
        }
        AvatarCircle {
            initials: "RA"
            size: 44
        }
        AppIconBadge {
            objectName: "galleryIconBadge"
            colorText: "#1B744C" // look: data
            size: 40
        }
        CountBadge {
            objectName: "galleryCountBadge"
            count: 120
        }
        SignalDot {}
        Badge2 {
            text: "Baru"
        }
        Pill {
            text: "Disetujui"
            tone: UiKit.Ok
        }
        Pill {
            text: "Draf"
        }
        Eyebrow {
            text: "Pengumuman"
            tone: VeltoColors.kraftDark
        }
    }
    ProgressLine {
        Layout.fillWidth: true
        value: 0.6
        caption: "60% selesai"
    }
    SoftCard {
        Layout.fillWidth: true
        tappable: true
        accessibleLabel: "Profil"

        Column {
            width: parent.width

            MenuRow {
                objectName: "galleryProfileRow"
                width: parent.width
                glyph: Theme.iconSmile
                tone: VeltoColors.ok
                title: "Profil"
                subtitle: "Nama, foto dan kontak"
                tappable: true
            }
            MenuRow {
                objectName: "galleryLastRow"
                width: parent.width
                glyph: Theme.iconSun
                tone: VeltoColors.warn
                title: "Tema"
                last: true
                trailing: Component {
                    KitSwitch {
                        objectName: "galleryThemeSwitch"
                        Accessible.name: "Tema"
                    }
                }
            }
        }
    }
    KitSwitch {
        objectName: "gallerySwitch"
        Layout.fillWidth: true
        text: "Pengingat harian"
        subtitle: "Setiap pagi pukul 07.00"
    }
    SwipeRow {
        objectName: "gallerySwipeRow"
        Layout.fillWidth: true
        group: "notifications"
        fill: VeltoColors.surface
        endActions: [
            SwipeAction {
                glyph: Theme.iconClose
                label: "Hapus"
                destructive: true
            },
            SwipeAction {
                glyph: Theme.iconCheck
                label: "Dibaca"
            }
        ]

        Label {
            padding: Theme.spaceL
            text: "Geser baris ini"
            textFormat: Text.PlainText
            color: VeltoColors.text
        }
    }
    Entrance {
        Layout.fillWidth: true
        implicitHeight: 48
        index: 1

        FadeSlideIn {
            width: parent.width
            height: parent.height
            delay: 80

            AccentButton {
                width: parent.width
                text: "Simpan"
                busy: true
            }
        }
    }
    Skeleton {
        Layout.preferredWidth: 200
        Layout.preferredHeight: 13
    }
    SkeletonList {
        objectName: "gallerySkeletons"
        Layout.fillWidth: true
        rowCount: 2
    }
}
