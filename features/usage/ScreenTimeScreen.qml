import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of maps handed
// over from C++.
// qmllint disable

// "Waktu layar saya": today's screen time, the days, the features used longest, the privacy
// switch and the deletion of the user's own usage data.
UsagePage {
    id: root

    readonly property var answer: usage.data
    readonly property var features: root.answer.features ?? []
    readonly property string deletionMessage: "Riwayat waktu layar, layar yang dibuka, dan sesi Anda di server dihapus permanen. Statistik tetap berjalan kecuali Anda mematikannya."

    objectName: "screenTimeScreen"
    title: "Waktu layar saya"
    refreshing: usage.loading && usage.loaded
    onRefreshRequested: usage.refresh()
    Component.onCompleted: usage.refresh()

    UsageScreenState {
        id: usage

        kind: "me"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }

    SegmentedControl {
        objectName: "screenTimeDays"
        Layout.fillWidth: true
        options: [
            {
                "label": "7 hari",
                "value": 7
            },
            {
                "label": "30 hari",
                "value": 30
            }
        ]
        value: usage.days
        onSelected: value => usage.days = value
    }
    UsageDataBlock {
        Layout.fillWidth: true
        state: usage

        HeroCard {
            Layout.fillWidth: true

            Column {
                width: parent.width
                spacing: Theme.spaceXs

                Eyebrow {
                    text: "HARI INI"
                    tone: Theme.textOnDarkMuted
                }
                Label {
                    objectName: "screenTimeToday"
                    text: UsageUi.formatScreenTime(root.answer.today?.fgMs)
                    textFormat: Text.PlainText
                    color: Theme.textOnDark
                    font: Theme.heading
                }
                Label {
                    width: parent.width
                    text: (root.answer.today?.sessions ?? 0) + " sesi · rata-rata " + UsageUi.formatScreenTime(root.answer.avgDailyMs) + " per hari aktif"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDarkMuted
                    font: Theme.bodyMedium
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Per hari"
        }
        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            DayBars {
                width: parent.width
                days: root.answer.series ?? []
                valueOf: day => day.fgMs
                labelOf: value => UsageUi.formatScreenTime(value)
                highlightLast: true
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Paling lama dibuka"
        }
        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            Column {
                width: parent.width

                UsageFeatureBars {
                    width: parent.width
                    visible: root.features.length > 0
                    features: root.features
                }
                Label {
                    objectName: "screenTimeEmpty"
                    width: parent.width
                    visible: root.features.length === 0
                    text: root.answer.enabled === false ? "Statistik penggunaan dimatikan." : "Belum ada data untuk rentang ini."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Privasi"
    }
    UsagePrivacyCard {
        Layout.fillWidth: true
    }
    KitButton {
        objectName: "deleteUsageButton"
        Layout.fillWidth: true
        text: "Hapus data penggunaan saya"
        glyph: "delete"
        ink: VeltoColors.bad
        busy: usage.deleting
        onClicked: {
            // Set when asked: the kit's dialog measures a long text only once shown.
            confirm.message = root.deletionMessage;
            confirm.open();
        }
    }

    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus data penggunaan saya?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                usage.deleteMine();
        }
    }
}
