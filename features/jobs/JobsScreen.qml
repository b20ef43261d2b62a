import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Jobs

// qmllint disable

// The job board: a search over the open postings, the user's own applications and the postings.
Rectangle {
    id: root

    signal openRequested(string slug)
    signal backRequested

    function reload() {
        board.load();
    }

    objectName: "jobsScreen"
    color: VeltoColors.paper
    Component.onCompleted: board.load()

    JobsScreenState {
        id: board
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Lowongan"
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: board.loading && !board.loaded
        error: !board.loaded && board.error !== "" ? board.error : null
        empty: !board.loaded
        onRefresh: board.load()

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: column.implicitHeight + Theme.spaceL + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                target: flick
                onTriggered: board.load()
            }

            ContentWidth {
                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                ColumnLayout {
                    id: column

                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    SearchBox {
                        objectName: "jobsSearch"
                        Layout.fillWidth: true
                        hint: "Cari posisi, lokasi…"
                        Accessible.name: "Cari lowongan"
                        onTextEdited: board.query = text
                        onChanged: query => board.query = query
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: board.applications.length > 0
                        title: "Lamaran saya"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: board.applications.length > 0
                        implicitHeight: apps.implicitHeight

                        Column {
                            id: apps

                            width: parent.width

                            Repeater {
                                model: board.applications

                                MenuRow {
                                    id: appRow

                                    required property var modelData
                                    required property int index

                                    width: apps.width
                                    glyph: "assignment_ind"
                                    tone: appRow.modelData.tone
                                    title: appRow.modelData.title
                                    subtitle: appRow.modelData.subtitle
                                    last: appRow.index === board.applications.length - 1
                                    tappable: appRow.modelData.slug !== ""
                                    trailing: Badge2 {
                                        text: appRow.modelData.status
                                        tone: appRow.modelData.tone
                                    }
                                    onActivated: root.openRequested(appRow.modelData.slug)
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: board.postingsHeader
                    }
                    EmptyState {
                        Layout.fillWidth: true
                        visible: board.postings.length === 0
                        compact: true
                        glyph: "work"
                        title: board.hasPostings ? "Tidak ditemukan" : "Belum ada lowongan"
                        message: board.hasPostings ? "Coba kata kunci lain." : "Lowongan baru akan muncul di sini."
                    }
                    // A positioner, not the layout: these items are made anew whenever the data
                    // reloads, and a Qt 6.4 layout moved while its Repeater replaces its items
                    // reads an item already being destroyed (a crash).
                    Column {
                        id: postingCardsBox

                        Layout.fillWidth: true
                        visible: postingCards.count > 0
                        spacing: Theme.spaceM

                        Repeater {
                            id: postingCards

                            model: board.postings

                            JobCard {
                                required property var modelData

                                width: postingCardsBox.width
                                posting: modelData
                                onTapped: root.openRequested(modelData.slug)
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: board.hasPostings
                        horizontalAlignment: Text.AlignHCenter
                        text: "Lamaran dikirim ke tim rekrutmen VELTO."
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
}
