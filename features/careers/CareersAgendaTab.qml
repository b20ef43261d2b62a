import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// "Agenda": the sessions grouped by day.
DataBody {
    id: root

    required property CareersHomeState home

    signal applicantRequested(string id)

    loading: root.home.agendaLoading && !root.home.agendaLoaded
    error: !root.home.agendaLoaded && root.home.agendaError !== "" ? root.home.agendaError : null
    empty: root.home.agenda.length === 0
    onRefresh: root.home.loadAgenda()

    emptyPanel: EmptyState {
        glyph: "event_available"
        tone: VeltoColors.info
        title: "Agenda kosong"
        message: "Jadwal psikotes & interview yang dibuat dari detail kandidat tampil di sini."
    }
    content: Flickable {
        id: flick

        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            onTriggered: root.home.loadAgenda()
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            // A positioner, not the layout itself: the day groups are made anew with every
            // reload, and a Qt 6.4 layout moved while its Repeater replaces its items reads an
            // item already being destroyed (a crash).
            Column {
                id: dayGroups

                Layout.fillWidth: true
                visible: days.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: days

                    model: root.home.agenda

                    ColumnLayout {
                        id: group

                        required property var modelData

                        width: dayGroups.width

                        SectionHeader {
                            Layout.fillWidth: true
                            title: group.modelData.title
                        }
                        SoftCard {
                            Layout.fillWidth: true
                            implicitHeight: rows.implicitHeight

                            Column {
                                id: rows

                                width: parent.width

                                Repeater {
                                    model: group.modelData.rows

                                    MenuRow {
                                        id: entry

                                        required property var modelData
                                        required property int index

                                        width: rows.width
                                        glyph: entry.modelData.glyph
                                        tone: entry.modelData.tone
                                        title: entry.modelData.title
                                        subtitle: entry.modelData.subtitle
                                        tappable: true
                                        last: entry.index === group.modelData.rows.length - 1
                                        trailing: entry.modelData.joinUrl !== "" ? joinIcon : null
                                        onActivated: root.applicantRequested(entry.modelData.applicantId)

                                        Component {
                                            id: joinIcon

                                            RoundIconButton {
                                                glyph: "login"
                                                ink: VeltoColors.info
                                                fill: Theme.transparent
                                                tooltip: "Gabung ke ruang interview"
                                                onClicked: CareersUi.openMeeting(entry.modelData.joinUrl)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Label {
                text: "Menampilkan sesi mulai 12 jam terakhir."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
