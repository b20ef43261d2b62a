import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The weekly leaderboard: a board, a metric and a week, the podium, the rest as rows and the
// user's own standing at the bottom.
EngagePage {
    id: root

    required property var route
    // Back from the settings, the catalogue (the opt-out) is read again.
    property bool fromSettings: false

    title: "Papan Peringkat"
    refreshing: board.loading
    onRefresh: board.load()
    Component.onCompleted: board.loadMeta()

    actions: [
        RoundIconButton {
            objectName: "lbRules"
            glyph: "info"
            tooltip: "Cara dapat poin"
            fill: Theme.transparent
            onClicked: sheets.showRules()
        }
    ]

    // Seen again once the page above it has closed (the page frame calls it; the router's own
    // signal also comes as that page is pushed, while this one is still on screen).
    function shownAgain() {
        if (!root.fromSettings)
            return;
        root.fromSettings = false;
        board.loadMeta();
    }

    LeaderboardScreenState {
        id: board

        objectName: "leaderboardState"
    }
    LeaderboardSheets {
        id: sheets

        parent: root
        state: board
    }
    SkeletonList {
        width: parent.width
        visible: board.view === "loading"
        rowCount: 5
    }
    ErrorState {
        width: parent.width
        visible: board.view === "error"
        error: board.metaError
        canRetry: true
        onRetry: board.retryMeta()
    }
    InfoBanner {
        width: parent.width
        visible: board.view === "data" && board.optedOut
        glyph: "visibility_off"
        text: "Kamu memilih tidak tampil di papan peringkat. Kamu tetap bisa melihat peringkat rekan."
        actionLabel: "Pengaturan"
        onAction: {
            root.fromSettings = true;
            root.go("/engage/settings");
        }
    }
    EmptyState {
        width: parent.width
        visible: board.view === "data" && board.boards.length === 0
        glyph: "leaderboard"
        title: "Belum ada papan"
        message: "Papan peringkat akan tersedia setelah kamu tergabung di departemen atau projek."
    }
    Column {
        id: mainColumn

        width: parent.width
        visible: board.view === "data" && board.boards.length > 0
        spacing: Theme.spaceM

        Label {
            width: parent.width
            visible: board.boards.length === 1
            text: board.boardTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.headlineSmall
            color: VeltoColors.text
        }
        KitComboBox {
            objectName: "lbBoard"
            width: parent.width
            visible: board.boards.length > 1
            label: "Papan"
            glyph: "group"
            model: board.boards
            textRole: "title"
            valueRole: "id"
            currentIndex: board.boards.findIndex(b => b.id === board.board)
            onActivated: i => board.chooseBoard(board.boards[i].id)
        }
        ChipChoice {
            width: parent.width
            visible: board.metrics.length > 0
            options: board.metrics.map(m => ({
                            "value": m.id,
                            "label": m.label
                        }))
            value: board.metrics.find(m => m.selected)?.id
            onSelected: value => board.chooseMetric(value)
        }
        ChipRow {
            width: parent.width
            margin: 0
            model: board.weeks

            delegate: KitChip {
                required property var modelData

                objectName: "lbWeek_" + modelData.label
                text: modelData.label
                chosen: modelData.selected
                onClicked: board.chooseWeek(modelData.value)
            }
        }
        Label {
            width: parent.width
            visible: board.weekCaption.length > 0
            text: board.weekCaption
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        SkeletonList {
            width: parent.width
            visible: board.loading && !board.hasResult
            rowCount: 4
        }
        ErrorNote {
            width: parent.width
            visible: board.error.length > 0
            error: board.error
            canRetry: true
            onRetry: board.load()
        }
        Column {
            id: boardBody

            objectName: "lbBoardBody"
            width: parent.width
            visible: board.hasResult
            spacing: Theme.spaceM
            opacity: board.loading ? 0.5 : 1

            Behavior on opacity  {
                NumberAnimation {
                    duration: Theme.motionFast
                }
            }
            EmptyState {
                width: parent.width
                visible: board.empty
                compact: true
                glyph: "emoji_events"
                tone: VeltoColors.kraft
                title: "Belum ada skor minggu ini"
                message: "Minggu baru, kesempatan baru — jadilah yang pertama mengisi papan ini!"
            }
            LeaderboardPodium {
                width: parent.width
                visible: !board.empty
                places: board.podium
                onOpened: index => sheets.showBreakdown(index)
            }
            SoftCard {
                id: rowsCard

                readonly property real rowHeight: 56
                // Where the card starts in the page's scrolling content.
                readonly property real startsAt: Theme.spaceXs + mainColumn.y + boardBody.y + rowsCard.y

                width: parent.width
                height: board.rowCount * rowsCard.rowHeight
                visible: board.rowCount > 0

                // A board can hold thousands of places: the list is one window high and follows
                // the page's scrolling, so only the rows in sight are made.
                ListView {
                    objectName: "lbRows"
                    width: parent.width
                    height: Math.min(parent.height, root.flick.height)
                    y: Math.max(0, Math.min(root.flick.contentY - rowsCard.startsAt, parent.height - height))
                    contentY: y
                    interactive: false
                    clip: true
                    model: board.rows

                    delegate: LeaderboardRow {
                        id: row

                        width: ListView.view.width
                        height: rowsCard.rowHeight
                        onClicked: sheets.showBreakdown(row.entry.index)
                    }
                }
            }
            Label {
                width: parent.width
                visible: !board.empty
                horizontalAlignment: Text.AlignHCenter
                text: board.participantsText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        // Room for the bottom bar.
        Item {
            width: 1
            height: meBar.height + Theme.spaceL
        }
    }
    Rectangle {
        id: meBar

        objectName: "lbMeBar"
        parent: root
        visible: board.hasResult
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: Theme.spaceL
        width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth + Theme.sizeColumnWidth / 2)
        height: meLine.implicitHeight + 2 * Theme.spaceM
        radius: 18
        color: VeltoColors.ink

        // Lifted off the list it floats over.
        SoftShadow {
            z: -1
            anchors.fill: parent
            radius: meBar.radius
            shadow: VeltoTheme.soft(0.18)
        }

        RowLayout {
            id: meLine

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceM

            KitIcon {
                glyph: "person_pin_circle"
                tone: Theme.textOnDark
                Accessible.ignored: true
            }
            Label {
                text: "Kamu"
                font: Theme.titleMediumBold
                color: Theme.textOnDark
            }
            Label {
                objectName: "lbMeText"
                Layout.fillWidth: true
                text: board.meText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodyMedium
                color: Theme.textOnDarkMuted
            }
        }
    }
}
