import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage's dashboard: total size and searchable share, figures, kinds, traffic, locations,
// the newest files and the latest activity.
Rectangle {
    id: root

    signal closed
    signal openFile(var file)
    signal openActivity

    objectName: "driveOverviewScreen"
    color: VeltoColors.paper
    Component.onCompleted: overviewState.load()
    Keys.onEscapePressed: root.closed()

    DriveOverviewScreenState {
        id: overviewState

        objectName: "driveOverviewState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Ringkasan"
        canGoBack: true
        onBack: root.closed()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !overviewState.loaded && overviewState.error === ""
        error: !overviewState.loaded && overviewState.error !== "" ? overviewState.error : null
        empty: !overviewState.loaded
        onRefresh: overviewState.load()

        loadingPlaceholder: Column {
            spacing: Theme.spaceM
            Accessible.name: "Memuat"

            Skeleton {
                width: parent.width
                height: 150
                radius: 24
            }
            Grid {
                columns: 2
                spacing: 12

                Repeater {
                    model: 4

                    Skeleton {
                        width: (parent.parent.width - 12) / 2
                        height: 96
                        radius: 16
                    }
                }
            }
            SkeletonList {
                width: parent.width
                rowCount: 2
            }
        }
        content: Flickable {
            id: flick

            contentHeight: page.implicitHeight + Theme.spaceXxxl
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh {
                target: flick
                onTriggered: overviewState.load()
            }

            ContentWidth {
                y: Theme.spaceL
                width: flick.width
                maximumWidth: 720

                ColumnLayout {
                    id: page

                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceL

                    HeroCard {
                        Layout.fillWidth: true

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceS

                            Label {
                                text: "Total penyimpanan"
                                textFormat: Text.PlainText
                                font: Theme.listTitle
                                color: Theme.textOnDarkMuted
                            }
                            Label {
                                objectName: "overviewTotal"
                                text: overviewState.summary.total ?? ""
                                textFormat: Text.PlainText
                                font: Theme.displaySmall
                                color: Theme.textOnDark
                            }
                            Label {
                                Layout.fillWidth: true
                                text: overviewState.summary.line ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Theme.textOnDarkMuted
                            }
                            ProgressBar {
                                Layout.fillWidth: true
                                value: overviewState.summary.share ?? 0
                                Accessible.name: "Bisa dicari isinya"
                                Accessible.description: (overviewState.summary.percent ?? 0) + "%"
                            }
                            Label {
                                text: (overviewState.summary.percent ?? 0) + "% bisa dicari isinya"
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: Theme.textOnDarkMuted
                            }
                        }
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        columnSpacing: Theme.spaceM
                        rowSpacing: Theme.spaceM

                        Repeater {
                            model: overviewState.tiles

                            StatTile {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                value: modelData.value
                                label: modelData.label
                                glyph: modelData.glyph
                            }
                        }
                    }
                    DriveOverviewCharts {
                        Layout.fillWidth: true
                        overview: overviewState
                        onOpenFile: file => root.openFile(file)
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Aktivitas terbaru"
                        actionLabel: "Lihat semua"
                        onAction: root.openActivity()
                    }
                    EmptyNote {
                        visible: overviewState.activity.length === 0
                        Layout.fillWidth: true
                        glyph: "history"
                        title: "Belum ada aktivitas"
                        message: "Aktivitas file dan folder akan tercatat di sini."
                    }
                    SoftCard {
                        visible: overviewState.activity.length > 0
                        Layout.fillWidth: true
                        implicitHeight: activityColumn.implicitHeight

                        Column {
                            id: activityColumn

                            width: parent.width

                            Repeater {
                                model: overviewState.activity

                                MenuRow {
                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    glyph: "history"
                                    title: modelData.title
                                    subtitle: modelData.subtitle
                                    last: index === overviewState.activity.length - 1
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
