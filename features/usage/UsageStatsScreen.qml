import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of maps handed
// over from C++.
// qmllint disable

// "Statistik Aplikasi": active users, screen time per person, error-free sessions, the days, the
// menus opened most, the flows' funnels and, for super admins, the users.
UsagePage {
    id: root

    readonly property var answer: usage.data
    readonly property var totals: root.answer.totals ?? ({})
    readonly property var features: root.answer.features ?? []
    readonly property var funnels: root.answer.funnels ?? ({})
    readonly property var topUsers: root.answer.topUsers ?? []
    readonly property real mostViews: {
        let max = 1;
        for (let i = 0; i < root.features.length; ++i)
            max = Math.max(max, Number(root.features[i].views) || 0);
        return max;
    }

    objectName: "usageStatsScreen"
    title: "Statistik Aplikasi"
    refreshing: usage.loading && usage.loaded
    onRefreshRequested: usage.load()
    Component.onCompleted: usage.load()

    UsageScreenState {
        id: usage

        kind: "overview"
    }

    // One sideways row of chips: the days, the segment and the platform.
    ChipRow {
        objectName: "usageStatsFilters"
        Layout.fillWidth: true
        margin: 0
        model: [
            {
                "kind": "days",
                "label": "7 hari",
                "value": 7
            },
            {
                "kind": "days",
                "label": "30 hari",
                "value": 30
            },
            {
                "kind": "days",
                "label": "90 hari",
                "value": 90
            },
            {
                "kind": "segment",
                "label": "Semua",
                "value": ""
            },
            {
                "kind": "segment",
                "label": "Internal",
                "value": "internal"
            },
            {
                "kind": "segment",
                "label": "Projek",
                "value": "project"
            },
            {
                "kind": "platform",
                "label": "Android",
                "value": "android"
            },
            {
                "kind": "platform",
                "label": "PWA",
                "value": "web"
            }
        ]
        delegate: KitChip {
            id: chip

            required property var modelData
            // Whether the row shows the chip, its middle inside the row's view. The accessibility
            // tree knows no clipping: a chip scrolled out of the row stood in it where the row's
            // arrow and the page beside it were, and a press there met no chip.
            readonly property bool inView: {
                const view = chip.ListView.view;
                const middle = chip.x + chip.width / 2;
                return view === null || (middle >= view.contentX && middle <= view.contentX + view.width);
            }

            objectName: "usageFilter_" + modelData.label
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            Accessible.ignored: !chip.inView
            text: modelData.label
            chosen: modelData.kind === "days" ? usage.days === modelData.value : modelData.kind === "segment" ? usage.segment === modelData.value : usage.platform === modelData.value
            onClicked: {
                if (modelData.kind === "days")
                    usage.days = modelData.value;
                else if (modelData.kind === "segment")
                    usage.segment = modelData.value;
                else
                    usage.togglePlatform(modelData.value);
            }
        }
    }
    UsageDataBlock {
        Layout.fillWidth: true
        state: usage
        placeholderRows: 4

        EmptyState {
            objectName: "usageSuppressed"
            Layout.fillWidth: true
            visible: root.answer.suppressed === true
            glyph: "visibility_off"
            title: "Kelompok terlalu kecil"
            message: "Angka disamarkan untuk kelompok kurang dari 3 orang."
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.answer.suppressed !== true
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                UsageFigure {
                    objectName: "figureDau"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "DAU"
                    value: String(root.totals.dau ?? 0)
                }
                UsageFigure {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "WAU / MAU"
                    value: (root.totals.wau ?? 0) + " / " + (root.totals.mau ?? 0)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                UsageFigure {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Waktu layar/org/hari"
                    value: UsageUi.formatScreenTime(root.totals.avgDailyPerUserMs)
                    note: "median " + UsageUi.formatScreenTime(root.totals.medianDailyPerUserMs)
                }
                UsageFigure {
                    objectName: "figureCrashFree"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Sesi tanpa error"
                    value: UsageUi.percent(root.totals.crashFreeSessions)
                    note: (root.totals.sessions ?? 0) + " sesi"
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Pengguna aktif harian"
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                DayBars {
                    width: parent.width
                    days: root.answer.trend ?? []
                    valueOf: day => day.dau
                    labelOf: value => value + " orang"
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Menu paling sering dibuka"
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    Repeater {
                        model: root.features.slice(0, 12)

                        LabeledBar {
                            required property var modelData

                            Layout.fillWidth: true
                            label: UsageUi.usageLabel(modelData.feature)
                            valueText: (modelData.views ?? 0) + "× · " + (modelData.users ?? 0) + " org · median " + UsageUi.formatScreenTime(modelData.medianPerUserMs)
                            fraction: (Number(modelData.views) || 0) / root.mostViews
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: root.features.length === 0
                        text: "Belum ada data."
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.bodyMedium
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Funnel"
            }
            Repeater {
                // In the server's order, which only the map's record still knows.
                model: UsageUi.flowsOf(root.funnels)

                SoftCard {
                    id: funnel

                    required property string modelData
                    readonly property var steps: root.funnels[funnel.modelData] ?? []
                    readonly property real first: Math.max(1, Number(funnel.steps.length > 0 ? funnel.steps[0].subjects ?? 1 : 1) || 1)

                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceS

                        Label {
                            Layout.fillWidth: true
                            text: UsageUi.flowName(funnel.modelData)
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Repeater {
                            model: funnel.steps

                            LabeledBar {
                                required property var modelData

                                Layout.fillWidth: true
                                label: UsageUi.stepName(String(modelData.step ?? ""))
                                valueText: String(modelData.subjects ?? 0)
                                fraction: (Number(modelData.subjects) || 0) / funnel.first
                                tone: Theme.accent
                            }
                        }
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: root.answer.topUsers !== undefined
                title: "Pengguna (super admin)"
            }
            SoftCard {
                objectName: "usageTopUsers"
                Layout.fillWidth: true
                visible: root.answer.topUsers !== undefined

                Column {
                    width: parent.width

                    Repeater {
                        model: root.topUsers.slice(0, 20)

                        MenuRow {
                            required property var modelData
                            required property int index

                            width: parent.width
                            glyph: "person"
                            title: String(modelData.name ?? "").length > 0 ? modelData.name : String(modelData.sub ?? "")
                            subtitle: UsageUi.formatScreenTime(modelData.fgMs) + " · " + (modelData.sessions ?? 0) + " sesi · " + (modelData.days ?? 0) + " hari"
                            tappable: true
                            last: index === Math.min(root.topUsers.length, 20) - 1
                            onActivated: VeltoOneAppState.router.push("/usage-stats/users/" + encodeURIComponent(String(modelData.sub ?? "")) + "?days=" + usage.days)
                        }
                    }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Hanya rute templat & durasi; segmen < 3 orang disamarkan. Dasbor lengkap: VELTO ID → Statistik Aplikasi."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.faint
        font: Theme.captionRegular
    }
}
