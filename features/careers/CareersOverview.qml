import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// "Ringkasan": the numbers waiting for HR, shortcuts, upcoming interviews, latest applications.
DataBody {
    id: root

    required property CareersHomeState home

    signal applicantRequested(string id, string name)
    signal pipelineRequested(string title, string stage)
    signal tabRequested(int index)
    signal newJobRequested

    loading: root.home.summaryLoading && !root.home.summaryLoaded
    error: !root.home.summaryLoaded && root.home.summaryError !== "" ? root.home.summaryError : null
    empty: !root.home.summaryLoaded
    onRefresh: root.home.loadSummary()

    content: Flickable {
        id: flick

        contentWidth: width
        contentHeight: overviewColumn.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            onTriggered: root.home.loadSummary()
        }

        Column {
            id: overviewColumn

            readonly property real columnWidth: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)

            y: Theme.spaceS
            x: (flick.width - overviewColumn.columnWidth) / 2
            width: overviewColumn.columnWidth
            spacing: Theme.spaceM

            HeroCard {
                width: overviewColumn.columnWidth
                innerPadding: Theme.spaceL

                RowLayout {
                    id: hero

                    width: overviewColumn.columnWidth - 2 * Theme.spaceL

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: "MENUNGGU TINJAUAN"
                            textFormat: Text.PlainText
                            font: Theme.eyebrow
                            color: VeltoColors.kraft
                        }
                        Label {
                            text: root.home.kpi.waiting
                            textFormat: Text.PlainText
                            font: Theme.displaySmall
                            color: Theme.textOnDark
                        }
                        Label {
                            text: "pelamar baru perlu ditinjau"
                            textFormat: Text.PlainText
                            color: Theme.textOnDarkMuted
                        }
                    }
                    // A positioner, not a layout: the figures are made anew with every reload of
                    // the summary, and a Qt 6.4 layout moved while its Repeater replaces its items
                    // reads an item already being destroyed (a crash).
                    Column {
                        id: minis

                        spacing: Theme.spaceS

                        Repeater {
                            model: [{
                                    "value": root.home.kpi.week,
                                    "label": "pelamar 7 hari"
                                }, {
                                    "value": root.home.kpi.active,
                                    "label": "lowongan tayang"
                                }]

                            Rectangle {
                                id: mini

                                required property var modelData

                                x: minis.width - width
                                implicitWidth: miniText.implicitWidth + 2 * Theme.spaceM
                                implicitHeight: miniText.implicitHeight + 2 * Theme.spaceS
                                radius: Theme.radiusControl
                                color: VeltoColors.tint(Theme.textOnDark, 0.08)

                                ColumnLayout {
                                    id: miniText

                                    anchors.centerIn: parent
                                    spacing: 0

                                    Label {
                                        Layout.alignment: Qt.AlignRight
                                        text: mini.modelData.value
                                        textFormat: Text.PlainText
                                        font: Theme.titleLarge
                                        color: Theme.textOnDark
                                    }
                                    Label {
                                        Layout.alignment: Qt.AlignRight
                                        text: mini.modelData.label
                                        textFormat: Text.PlainText
                                        font: Theme.bodySmall
                                        color: Theme.textOnDarkMuted
                                    }
                                }
                            }
                        }
                    }
                }
            }
            RowLayout {
                width: overviewColumn.columnWidth
                spacing: Theme.spaceS

                QuickAction {
                    Layout.fillWidth: true
                    // Equally wide, whatever their labels.
                    Layout.preferredWidth: 1
                    visible: root.home.canManage
                    glyph: "post_add"
                    label: "Lowongan baru"
                    tone: CareersUi.tone("brand", VeltoColors.isDark)
                    onClicked: root.newJobRequested()
                }
                QuickAction {
                    Layout.fillWidth: true
                    // Equally wide, whatever their labels.
                    Layout.preferredWidth: 1
                    glyph: "work"
                    label: "Lowongan"
                    tone: VeltoColors.accentCareers
                    onClicked: root.tabRequested(1)
                }
                QuickAction {
                    Layout.fillWidth: true
                    // Equally wide, whatever their labels.
                    Layout.preferredWidth: 1
                    glyph: "mark_email_unread"
                    label: "Tinjau baru"
                    tone: VeltoColors.info
                    count: root.home.kpi.waiting
                    onClicked: root.pipelineRequested("Lamaran baru", "baru")
                }
                QuickAction {
                    Layout.fillWidth: true
                    // Equally wide, whatever their labels.
                    Layout.preferredWidth: 1
                    glyph: "event_note"
                    label: "Agenda"
                    tone: VeltoColors.info
                    onClicked: root.tabRequested(3)
                }
            }
            SectionHeader {
                width: overviewColumn.columnWidth
                visible: root.home.upcoming.length > 0
                title: "Interview mendatang"
            }
            SoftCard {
                width: overviewColumn.columnWidth
                visible: root.home.upcoming.length > 0
                implicitHeight: upcoming.implicitHeight

                Column {
                    id: upcoming

                    width: parent.width

                    Repeater {
                        model: root.home.upcoming

                        MenuRow {
                            id: soon

                            required property var modelData
                            required property int index

                            width: upcoming.width
                            glyph: "videocam"
                            tone: VeltoColors.info
                            title: soon.modelData.name
                            subtitle: soon.modelData.subtitle
                            tappable: true
                            last: soon.index === root.home.upcoming.length - 1
                            trailing: soon.modelData.joinUrl !== "" ? joinButton : null
                            onActivated: root.applicantRequested(soon.modelData.id, soon.modelData.name)

                            Component {
                                id: joinButton

                                AccentButton {
                                    fullWidth: false
                                    text: "Gabung"
                                    glyph: "videocam"
                                    onClicked: CareersUi.openMeeting(soon.modelData.joinUrl)
                                }
                            }
                        }
                    }
                }
            }
            SectionHeader {
                width: overviewColumn.columnWidth
                title: "Lamaran terbaru"
                actionLabel: "Semua"
                onAction: root.tabRequested(2)
            }
            EmptyNote {
                width: overviewColumn.columnWidth
                visible: root.home.latest.length === 0
                glyph: "inbox"
                title: "Belum ada lamaran"
                message: "Lamaran baru dari " + CareersUi.careersHost() + " akan tampil di sini."
            }
            Repeater {
                model: root.home.latest

                ApplicantTile {
                    id: latest

                    required property var modelData

                    width: overviewColumn.columnWidth
                    tile: latest.modelData
                    longPressable: false
                    onTapped: root.applicantRequested(latest.modelData.id, latest.modelData.name)
                }
            }
        }
    }
}
