import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// Delegates reach the screen by id: their components are handed to the kit's loaders, which
// a bound component would refuse.
// qmllint disable unqualified

// The titled cards of a project's week: attendance, timesheet, tasks, budget, risks, deadlines
// and the weekly reports.
ColumnLayout {
    id: root

    required property var view
    required property ProjectDashboardState dashboard

    signal open(string location)
    signal costs

    spacing: Theme.spaceM

    CardSection {
        Layout.fillWidth: true
        title: "Kehadiran tim"

        AttendanceBars {
            objectName: "attendanceBars"
            visible: root.view.attendanceAvailable === true && (root.view.attendanceColumns ?? []).length > 0
            width: parent ? parent.width : 0
            columns: root.view.attendanceColumns ?? []
        }
        Flow {
            visible: root.view.attendanceAvailable === true
            width: parent ? parent.width : 0
            spacing: Theme.spaceM

            Repeater {
                model: root.view.attendanceTotals ?? []

                Label {
                    required property var modelData

                    text: modelData.text
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: modelData.bad ? VeltoColors.bad : VeltoColors.muted
                }
            }
        }
        RowLayout {
            visible: root.view.attendanceAvailable !== true
            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            KitIcon {
                glyph: "link_off"
                tone: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.view.attendanceReason ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: root.view.timesheetTitle ?? "Timesheet"

        Label {
            visible: (root.view.timesheetDays ?? []).length === 0 && (root.view.timesheetUsers ?? []).length === 0
            width: parent ? parent.width : 0
            text: "Belum ada jam kerja tercatat untuk projek ini pada minggu ini."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        MinutesBars {
            objectName: "minutesBars"
            visible: (root.view.timesheetDays ?? []).length > 0
            width: parent ? parent.width : 0
            columns: root.view.timesheetDays ?? []
        }
        HBarList {
            visible: (root.view.timesheetUsers ?? []).length > 0
            width: parent ? parent.width : 0
            items: root.view.timesheetUsers ?? []
            color: InsightsUi.color("teal")
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: "Tugas"

        Label {
            visible: (root.view.overdueTasks ?? []).length === 0 && (root.view.dueTasks ?? []).length === 0
            width: parent ? parent.width : 0
            text: "Tidak ada tugas terlambat atau jatuh tempo dalam 14 hari."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Label {
            visible: (root.view.overdueTasks ?? []).length > 0
            text: "TERLAMBAT (" + (root.view.overdueTasks ?? []).length + ")"
            textFormat: Text.PlainText
            font: Theme.badge
            color: VeltoColors.bad
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.view.overdueTasks ?? []

            TaskRow {
                width: parent ? parent.width : 0
                dashboard: root.dashboard
                onOpen: location => root.open(location)
            }
        }
        Label {
            visible: (root.view.dueTasks ?? []).length > 0
            text: "SEGERA JATUH TEMPO (" + (root.view.dueTasks ?? []).length + ")"
            textFormat: Text.PlainText
            font: Theme.badge
            color: VeltoColors.muted
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.view.dueTasks ?? []

            TaskRow {
                width: parent ? parent.width : 0
                dashboard: root.dashboard
                onOpen: location => root.open(location)
            }
        }
    }
    CardSection {
        visible: root.view.budgetVisible === true
        Layout.fillWidth: true
        title: "Anggaran"
        trailing: root.view.canBudget === true ? manageCosts : null

        Repeater {
            model: root.view.budgetRows ?? []

            InfoRow {
                required property var modelData

                width: parent ? parent.width : 0
                label: modelData.label
                value: modelData.value
            }
        }
        // The fourth row of the same table, its value bold and coloured by its sign.
        InfoRow {
            width: parent ? parent.width : 0
            label: "Sisa"
            value: root.view.remaining ?? "—"
            valueView: remainingValue
        }
        ProgressLine {
            objectName: "budgetShare"
            visible: root.view.hasShare === true
            width: parent ? parent.width : 0
            value: Math.min(1, root.view.share ?? 0)
            caption: root.view.shareCaption ?? ""
            tone: InsightsUi.color(root.view.shareTone ?? "ok")
        }
        HBarList {
            visible: (root.view.breakdown ?? []).length > 0
            width: parent ? parent.width : 0
            items: root.view.breakdown ?? []
            color: VeltoColors.ok
        }
    }
    Component {
        id: remainingValue

        Label {
            objectName: "budgetRemaining"
            text: root.view.remaining ?? "—"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.listTitle.family
            font.pixelSize: Theme.listTitle.pixelSize
            font.weight: Font.Bold
            color: InsightsUi.color(root.view.remainingTone ?? "ok")
            Accessible.name: "Sisa: " + text
        }
    }
    Component {
        id: manageCosts

        TextLinkButton {
            objectName: "manageCosts"
            text: "Kelola biaya"
            onClicked: root.costs()
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: root.view.risksTitle ?? ""
        trailing: root.view.canRisks === true ? addRisk : null

        Label {
            visible: (root.view.risks ?? []).length === 0
            text: "Belum ada risiko tercatat."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.view.risks ?? []

            RiskTile {
                required property int index

                width: parent ? parent.width : 0
                tappable: root.view.canRisks === true
                onTapped: {
                    riskMenu.riskIndex = index;
                    riskMenu.title = risk.title;
                    riskMenu.rows = root.dashboard.riskMenu(index);
                    riskMenu.open();
                }
            }
        }
    }
    Component {
        id: addRisk

        TextLinkButton {
            objectName: "addRisk"
            text: "Tambah"
            onClicked: root.dashboard.riskForm(-1)
        }
    }
    CardSection {
        visible: (root.view.deadlines ?? []).length > 0
        Layout.fillWidth: true
        title: "Tenggat terdekat"

        Repeater {
            model: root.view.deadlines ?? []

            ItemDelegate {
                id: deadline

                required property var modelData

                width: parent ? parent.width : 0
                enabled: deadline.modelData.location.length > 0
                onClicked: root.open(deadline.modelData.location)

                background: RowBackground {
                    control: deadline // qmllint disable type
                }

                contentItem: RowLayout {
                    spacing: Theme.spaceSM

                    KitIcon {
                        glyph: deadline.modelData.icon
                        tone: InsightsUi.color(deadline.modelData.tone)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: deadline.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        text: deadline.modelData.date
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: "Laporan mingguan"

        Label {
            visible: (root.view.reports ?? []).length === 0
            width: parent ? parent.width : 0
            text: "Belum ada laporan. PDF dibuat otomatis tiap Senin 07:00 WIB untuk minggu sebelumnya."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.view.reports ?? []

            ItemDelegate {
                id: report

                required property var modelData
                required property int index

                objectName: "report_" + report.index
                width: parent ? parent.width : 0
                Accessible.name: report.modelData.title + ", " + report.modelData.label
                onClicked: root.dashboard.openReport(report.index)

                background: RowBackground {
                    control: report // qmllint disable type
                }

                contentItem: RowLayout {
                    spacing: Theme.spaceSM

                    KitIcon {
                        glyph: "picture_as_pdf"
                        tone: VeltoColors.bad
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: report.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: report.modelData.line
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.caption
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        glyph: "download"
                        tone: VeltoColors.muted
                    }
                }
            }
        }
        KitButton {
            objectName: "generateReport"
            visible: root.view.canReport === true
            text: "Buat laporan sekarang"
            glyph: "note_add"
            busy: root.dashboard.generating
            enabled: !root.dashboard.generating
            onClicked: root.dashboard.generate()
        }
    }
    ActionSheet {
        id: riskMenu

        property int riskIndex: -1

        parent: Overlay.overlay
        onFinished: value => {
            if (value === "delete")
                deleteRisk.open();
            else if (value !== undefined)
                root.dashboard.riskAction(riskMenu.riskIndex, value);
        }
    }
    ConfirmDialog {
        id: deleteRisk

        parent: Overlay.overlay
        title: "Hapus risiko?"
        message: "Risiko \"" + riskMenu.title + "\" akan dihapus permanen."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.dashboard.riskAction(riskMenu.riskIndex, "delete");
        }
    }
}
