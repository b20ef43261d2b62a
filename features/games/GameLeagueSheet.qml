pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Engagement
import Velto.Games

// qmllint disable

// "Liga Hiburan": the players ranked by league points for today or this week, with the user's
// own place. Opens on this week every time and keeps nothing after it closes.
VeltoSheet {
    id: root

    objectName: "gameLeagueSheet"
    title: "Liga Hiburan"
    maxHeight: parent ? Math.round(parent.height * 0.8) : implicitHeight
    onAboutToShow: league.load("week")

    GameLeagueState {
        id: league

        objectName: "gameLeagueState"
    }
    Label {
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceM
        text: "Poin dari semua game: main +1 (maks. 5/hari/game), menang +2 (maks. 3), misi harian tuntas +5."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.bodySmall
    }
    Item {
        width: parent.width
        implicitHeight: periods.implicitHeight + Theme.spaceM

        SegmentedControl {
            id: periods

            x: Theme.spaceXl
            width: parent.width - Theme.spaceXl * 2
            options: [{
                    "value": "day",
                    "label": "Hari ini"
                }, {
                    "value": "week",
                    "label": "Minggu ini"
                }]
            value: league.period
            onSelected: value => league.load(value)
        }
    }
    Item {
        width: parent.width
        visible: league.me.rank !== undefined
        implicitHeight: visible ? mine.implicitHeight + Theme.spaceM : 0

        Rectangle {
            id: mine

            objectName: "gameLeagueMe"
            x: Theme.spaceXl
            width: parent.width - Theme.spaceXl * 2
            implicitHeight: mineRow.implicitHeight + Theme.spaceL * 2
            radius: 14
            color: VeltoColors.tabSoft

            RowLayout {
                id: mineRow

                anchors.fill: parent
                anchors.margins: Theme.spaceL
                spacing: Theme.spaceM

                Label {
                    text: league.me.rank ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.tabDark
                    font: Theme.heading
                }
                Label {
                    Layout.fillWidth: true
                    text: league.me.line ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                Label {
                    text: league.me.points ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.bold: true
                }
            }
        }
    }
    Label {
        objectName: "gameLeagueError"
        visible: league.error.length > 0
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceL
        text: league.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.bad
        font: Theme.bodyMedium
    }
    Item {
        visible: league.loading
        width: parent.width
        implicitHeight: visible ? 64 : 0

        ArcSpinner {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
    Label {
        objectName: "gameLeagueEmpty"
        visible: !league.loading && league.error.length === 0 && league.entries.length === 0
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceL
        text: "Belum ada yang bermain. Jadilah yang pertama!"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.bodyMedium
    }
    Repeater {
        model: league.loading || league.error.length > 0 ? [] : league.entries

        delegate: Column {
            id: entry

            required property var modelData
            required property int index

            width: parent.width

            Rectangle {
                visible: entry.index > 0
                x: Theme.spaceXl
                width: parent.width - Theme.spaceXl * 2
                height: 1
                color: VeltoColors.lineSoft
            }
            RowLayout {
                x: Theme.spaceXl
                width: parent.width - Theme.spaceXl * 2
                height: 60
                spacing: Theme.spaceS

                Row {
                    Layout.preferredWidth: 76
                    spacing: Theme.spaceXs

                    Label {
                        width: 28
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.modelData.rank
                        textFormat: Text.PlainText
                        font.weight: Font.ExtraBold
                        color: VeltoColors.text
                    }
                    PersonAvatar {
                        person: entry.modelData.person
                        size: 38
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.text
                        font: Theme.bodyMedium
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                Label {
                    text: entry.modelData.points
                    textFormat: Text.PlainText
                    font.bold: true
                    color: VeltoColors.text
                }
            }
        }
    }
    Item {
        width: parent.width
        implicitHeight: Theme.spaceL
    }
}
