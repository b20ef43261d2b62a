import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of maps handed
// over from C++.
// qmllint disable

// "Rincian penggunaan": one user's usage over the days, for super admins only.
UsagePage {
    id: root

    property string sub
    property int days: 30
    readonly property var answer: usage.data

    objectName: "usageUserScreen"
    title: "Rincian penggunaan"
    refreshing: usage.loading && usage.loaded
    onRefreshRequested: usage.load()
    Component.onCompleted: {
        usage.sub = root.sub;
        usage.days = root.days;
        usage.load();
    }

    UsageScreenState {
        id: usage

        kind: "user"
    }

    EmptyState {
        objectName: "usageUserLocked"
        Layout.fillWidth: true
        visible: !usage.allowed
        glyph: "lock"
        title: "Khusus super admin"
    }
    UsageDataBlock {
        Layout.fillWidth: true
        visible: usage.allowed
        state: usage
        canRetry: false

        Label {
            objectName: "usageUserName"
            Layout.fillWidth: true
            text: String(root.answer.name ?? "").length > 0 ? root.answer.name : root.sub
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.headlineSmall
        }
        Label {
            Layout.fillWidth: true
            text: (root.answer.department ?? "") + " · " + UsageUi.formatScreenTime(root.answer.totalFgMs) + " dalam " + usage.days + " hari · rata-rata " + UsageUi.formatScreenTime(root.answer.avgDailyMs) + "/hari aktif"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        Pill {
            visible: root.answer.optedOut === true
            text: "Statistik non-esensial dimatikan pengguna"
            tone: UiKit.Warn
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
                days: root.answer.days ?? []
                valueOf: day => day.fgMs
                labelOf: value => UsageUi.formatScreenTime(value)
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Fitur"
        }
        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            UsageFeatureBars {
                width: parent.width
                features: root.answer.features ?? []
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Akses ke rincian ini tercatat di log audit."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.faint
            font: Theme.captionRegular
        }
    }
}
