import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The privacy of the engagement area: leaderboards, celebrations and the birthday colleagues see.
EngagePage {
    id: root

    required property var route
    readonly property var prefs: settings.data ?? null

    title: "Pengaturan Vivu Vuzida"
    onRefresh: settings.reload()
    Component.onCompleted: settings.reload()

    actions: BusyIndicator {
        visible: settings.saving
        running: visible
        implicitWidth: Theme.sizeSpinnerSmall
        implicitHeight: Theme.sizeSpinnerSmall
        Accessible.name: "Menyimpan"
    }

    EngageSettingsState {
        id: settings

        objectName: "settingsState"
        onToast: (message, bad) => root.toast(message, bad)
    }
    SkeletonList {
        width: parent.width
        visible: settings.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: settings.view === "error"
        error: settings.error
        canRetry: true
        onRetry: settings.retry()
    }
    SectionHeader {
        width: parent.width
        visible: root.prefs !== null
        title: "Privasi"
    }
    SoftCard {
        width: parent.width
        visible: root.prefs !== null

        Column {
            width: parent.width

            MenuRow {
                objectName: "leaderboardRow"
                width: parent.width
                glyph: "leaderboard"
                title: "Tampil di papan peringkat"
                subtitle: "Bila dimatikan, namamu tidak muncul di papan peringkat mana pun. Poin & lencana tetap tercatat."
                tappable: true
                onActivated: settings.setLeaderboardShown(!root.prefs.leaderboardShown)
                trailing: Component {
                    KitSwitch {
                        checked: root.prefs?.leaderboardShown ?? true
                        Accessible.name: "Tampil di papan peringkat"
                        onToggled: settings.setLeaderboardShown(checked)
                    }
                }
            }
            MenuRow {
                objectName: "celebratedRow"
                width: parent.width
                glyph: "cake"
                title: "Rayakan hari spesialku"
                subtitle: "Ulang tahun & ulang tahun kerjamu ditampilkan ke rekan dan pengingat tim."
                tappable: true
                last: true
                onActivated: settings.setCelebrated(!root.prefs.celebrated)
                trailing: Component {
                    KitSwitch {
                        objectName: "celebratedSwitch"
                        checked: root.prefs?.celebrated ?? true
                        Accessible.name: "Rayakan hari spesialku"
                        onToggled: settings.setCelebrated(checked)
                    }
                }
            }
        }
    }
    SectionHeader {
        width: parent.width
        visible: root.prefs !== null
        title: "Hari spesial"
    }
    SoftCard {
        width: parent.width
        visible: root.prefs !== null

        Column {
            width: parent.width

            MenuRow {
                objectName: "birthdayRow"
                width: parent.width
                glyph: "celebration"
                tone: Theme.accent
                title: root.prefs?.birthdayTitle ?? ""
                subtitle: root.prefs?.birthdaySubtitle ?? ""
                tappable: true
                onActivated: birthday.openAt(settings.birthdayStart())
            }
            MenuRow {
                width: parent.width
                visible: root.prefs?.selfSet ?? false
                glyph: "delete"
                title: "Hapus tanggal yang saya atur"
                subtitle: "Kembali memakai data dari VELTO ID / Diradiv bila ada"
                tappable: true
                onActivated: settings.clearBirthday()
            }
            MenuRow {
                width: parent.width
                glyph: "workspace_premium"
                title: root.prefs?.joinTitle ?? ""
                subtitle: root.prefs?.joinSubtitle ?? ""
                last: true
            }
        }
    }
    Label {
        width: parent.width
        visible: root.prefs !== null
        // Sixteen below the card: the column's own spacing and this.
        topPadding: Theme.spaceXs
        horizontalAlignment: Text.AlignHCenter
        text: "Papan peringkat hanya menampilkan pencapaian positif. Tidak ada peringkat terbawah atau data keterlambatan yang dibagikan."
        font: Theme.caption
        color: VeltoColors.ink3
        wrapMode: Text.Wrap
    }
    KitDialog {
        id: birthday

        property int month: 1
        property int day: 1

        function openAt(start: var) {
            birthday.month = start.month;
            birthday.day = start.day;
            birthday.open();
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: "Tanggal ulang tahun"
        footer: DialogFooter {
            confirmLabel: "Simpan"
            confirmName: "birthdaySave"
        }
        onAccepted: settings.setBirthday(EngageSettingsState.monthDay(birthday.month, birthday.day))

        ColumnLayout {
            spacing: Theme.spaceM

            Label {
                Layout.preferredWidth: Theme.sizeDialogWidth
                text: "Hanya tanggal & bulan yang disimpan — tahun lahir tidak pernah diminta atau ditampilkan."
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
            }
            RowLayout {
                KitComboBox {
                    Layout.preferredWidth: 100
                    model: Array.from({
                            "length": settings.daysIn(birthday.month)
                        }, (_, day) => String(day + 1))
                    currentIndex: Math.min(birthday.day, settings.daysIn(birthday.month)) - 1
                    label: "Tanggal"
                    onActivated: index => birthday.day = index + 1
                }
                KitComboBox {
                    Layout.fillWidth: true
                    model: ["Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober", "November", "Desember"]
                    currentIndex: birthday.month - 1
                    label: "Bulan"
                    onActivated: index => {
                        birthday.month = index + 1;
                        birthday.day = Math.min(birthday.day, settings.daysIn(birthday.month));
                    }
                }
            }
        }
    }
}
