import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Peringkat": this week's or month's ranking by board and sport.
Item {
    id: root

    Component.onCompleted: board.load()

    ActivityLeaderboardState {
        id: board
    }
    SkeletonList {
        anchors.fill: parent
        visible: !board.loaded && board.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !board.loaded && board.error.length > 0
        error: board.error
        canRetry: true
        onRetry: board.load()
    }
    Flickable {
        id: page

        anchors.fill: parent
        visible: board.loaded
        contentHeight: column.height + 96
        clip: true

        Column {
            id: column

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            topPadding: Theme.spaceL
            spacing: Theme.spaceM

            SegmentedControl {
                // The control's own width comes from segments of a preferred width of 1: in a
                // column it must be given one, or it is laid out a pixel wide and takes no click.
                objectName: "leaderboardPeriod"
                width: Math.min(parent.width, 360)
                options: [
                    {
                        "value": "week",
                        "label": "Minggu ini"
                    },
                    {
                        "value": "month",
                        "label": "Bulan ini"
                    }
                ]
                value: board.period
                onSelected: value => board.choosePeriod(value)
            }
            // The boards and the sports, each a row that scrolls sideways.
            ChipRow {
                objectName: "leaderboardBoards"
                width: parent.width
                margin: 0
                model: board.boards

                delegate: KitChip {
                    required property var modelData

                    text: modelData.title
                    chosen: modelData.id === board.board
                    onClicked: board.chooseBoard(modelData.id)
                }
            }
            ChipRow {
                objectName: "leaderboardSports"
                width: parent.width
                margin: 0
                model: board.sports

                delegate: KitChip {
                    required property var modelData

                    text: modelData.label
                    chosen: modelData.key === board.sport
                    onClicked: board.chooseSport(modelData.key)
                }
            }
            Label {
                textFormat: Text.PlainText
                visible: board.standing.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                font.bold: !board.optedOut
                color: board.optedOut ? VeltoColors.muted : VeltoColors.text
                text: board.standing
            }
            EmptyNote {
                visible: board.entries.length === 0
                width: parent.width
                glyph: "leaderboard"
                title: "Belum ada data"
                message: "Aktivitas \"Hanya saya\" dan lokasi palsu tidak dihitung."
            }
            Repeater {
                model: board.entries

                RankRow {
                    required property var modelData

                    width: column.width
                    rank: modelData.rank
                    name: modelData.name
                    line: modelData.line
                    value: modelData.distance
                    me: modelData.me
                }
            }
        }
    }
    // Pulling the ranking down loads the same view again.
    PullToRefresh {
        objectName: "leaderboardPull"
        target: page
        visible: page.visible && pulled > 0
        onTriggered: board.load()
    }
}
