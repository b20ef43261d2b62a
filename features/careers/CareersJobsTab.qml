import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Careers

// qmllint disable

// "Lowongan": the jobs with their status chips, applicant counts and stage bars.
ColumnLayout {
    id: root

    required property CareersHomeState home

    signal jobRequested(string id, string title)
    signal newJobRequested

    spacing: Theme.spaceS

    FilterChips {
        Layout.fillWidth: true
        // The first chip lines up with the cards below.
        margin: Theme.spaceL
        showAll: false
        options: root.home.jobChips
        value: root.home.jobFilter
        onSelected: value => root.home.jobFilter = value
    }
    DataBody {
        Layout.fillWidth: true
        Layout.fillHeight: true
        loading: root.home.jobsLoading && !root.home.jobsLoaded
        error: !root.home.jobsLoaded && root.home.jobsError !== "" ? root.home.jobsError : null
        empty: root.home.jobs.length === 0
        onRefresh: root.home.loadJobs()

        emptyPanel: EmptyState {
            compact: true
            glyph: "work"
            tone: VeltoColors.accentCareers
            title: root.home.jobsEmptyTitle
            message: root.home.jobFilter !== "" ? "Coba pilih status lain." : (root.home.canManage ? "Buat lowongan pertama — Velto AI bisa membantu menulis isinya." : "Lowongan yang dibuat HR akan tampil di sini.")
            hasAction: root.home.jobFilter !== "" || root.home.canManage
            actionLabel: root.home.jobFilter !== "" ? "Tampilkan semua" : "Buat lowongan"
            actionGlyph: root.home.jobFilter !== "" ? "filter_alt_off" : "add"
            onAction: {
                if (root.home.jobFilter !== "")
                    root.home.jobFilter = "";
                else
                    root.newJobRequested();
            }
        }
        content: ListView {
            id: list

            clip: true
            spacing: Theme.spaceS
            model: root.home.jobs
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                target: list
                onTriggered: root.home.loadJobs()
            }

            delegate: SoftCard {
                id: card

                required property var modelData

                x: Theme.spaceL
                width: ListView.view.width - 2 * Theme.spaceL
                implicitHeight: body.implicitHeight + 2 * Theme.spaceM
                accessibleLabel: card.modelData.title
                tappable: true
                onTapped: root.jobRequested(card.modelData.id, card.modelData.title)

                ColumnLayout {
                    id: body

                    x: Theme.spaceL
                    y: Theme.spaceM
                    width: card.width - 2 * Theme.spaceL
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true

                        Badge2 {
                            text: card.modelData.status
                            tone: card.modelData.statusColor
                        }
                        Badge2 {
                            visible: card.modelData.poster
                            text: "Poster"
                            tone: VeltoColors.kraftDark
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Label {
                            visible: card.modelData.daysLeft !== ""
                            text: card.modelData.daysLeft
                            textFormat: Text.PlainText
                            font: Theme.labelLarge
                            color: card.modelData.daysTone
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: card.modelData.meta !== ""
                        text: card.modelData.meta
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Row {
                        id: barRow

                        Layout.fillWidth: true
                        height: Theme.spaceS
                        Accessible.ignored: true

                        Rectangle {
                            visible: card.modelData.segments.length === 0
                            width: barRow.width
                            height: barRow.height
                            radius: height / 2
                            color: VeltoColors.paper2
                        }
                        Repeater {
                            model: card.modelData.segments

                            // The bar's ends are round: the first and the last segment round
                            // their outer side only.
                            Item {
                                id: segment

                                required property var modelData
                                required property int index
                                readonly property bool first: segment.index === 0
                                readonly property bool last: segment.index === card.modelData.segments.length - 1

                                width: barRow.width * segment.modelData.count / card.modelData.segments.reduce((sum, s) => sum + s.count, 0)
                                height: barRow.height

                                Rectangle {
                                    anchors.fill: parent
                                    radius: segment.first || segment.last ? height / 2 : 0
                                    color: segment.modelData.color
                                }
                                Rectangle {
                                    visible: segment.first !== segment.last
                                    x: segment.first ? segment.width / 2 : 0
                                    width: segment.width / 2
                                    height: segment.height
                                    color: segment.modelData.color
                                }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Label {
                            text: card.modelData.applicants
                            textFormat: Text.PlainText
                            font: Theme.labelLarge
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: card.modelData.footer
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
