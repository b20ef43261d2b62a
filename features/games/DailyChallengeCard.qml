pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// The daily missions for the games: what each asks and how far the user is, the streak, and
// the way into the league. A tapped mission hands its game to the games screen.
Item {
    id: root

    readonly property alias state: challenge

    signal openGame(string gameId)
    signal leagueAsked

    function reload() {
        challenge.reload();
    }

    objectName: "dailyChallengeCard"
    implicitHeight: challenge.placeholder ? 150 : challenge.shown ? card.implicitHeight : 0
    visible: implicitHeight > 0
    Component.onCompleted: challenge.reload()

    DailyChallengeCardState {
        id: challenge

        objectName: "dailyChallengeState"
    }
    Rectangle {
        anchors.fill: parent
        visible: challenge.placeholder
        radius: 16
        color: VeltoColors.paper2
    }
    SoftCard {
        id: card

        width: parent.width
        visible: challenge.shown
        innerPadding: Theme.spaceL
        cornerRadius: 16

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: Theme.radiusTiny
                    color: VeltoColors.tint(Theme.gameAccent, 0.14)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: challenge.allDone ? "verified" : "flag"
                        tone: VeltoColors.tabDark
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "dailyChallengeTitle"
                        Layout.fillWidth: true
                        text: challenge.title
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleMedium
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        objectName: "dailyChallengeLine"
                        Layout.fillWidth: true
                        text: challenge.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                Pill {
                    objectName: "dailyChallengeStreak"
                    visible: challenge.streak > 0
                    text: "🔥 " + challenge.streak + " hari"
                    tone: UiKit.Warn
                    Accessible.name: "Streak " + challenge.streak + " hari"
                    ToolTip.visible: streakHover.hovered
                    ToolTip.text: "Rekor streak: " + challenge.best + " hari"

                    HoverHandler {
                        id: streakHover
                    }
                }
            }
            Repeater {
                model: challenge.missions

                delegate: AbstractButton {
                    id: mission

                    required property var modelData

                    Layout.fillWidth: true
                    implicitHeight: missionRow.implicitHeight + Theme.spaceS
                    Accessible.role: Accessible.Button
                    Accessible.name: mission.modelData.label
                    // Enter presses it as Space does, as on every button of the kit.
                    Keys.onReturnPressed: event => UiKit.pressFromKeys(mission, event)
                    Keys.onEnterPressed: event => UiKit.pressFromKeys(mission, event)
                    onClicked: root.openGame(String(mission.modelData.gameId ?? ""))

                    background: Rectangle {
                        radius: Theme.radiusTiny
                        color: mission.hovered ? VeltoColors.paper2 : Theme.transparent
                    }
                    contentItem: RowLayout {
                        id: missionRow

                        spacing: Theme.spaceM

                        Rectangle {
                            implicitWidth: 34
                            implicitHeight: 34
                            radius: 10
                            color: mission.modelData.done ? VeltoColors.ok : VeltoColors.paper2
                            Accessible.ignored: true

                            KitIcon {
                                anchors.centerIn: parent
                                visible: mission.modelData.done
                                glyph: "check"
                                size: 20
                                tone: Theme.gameOnAccent
                            }
                            Label {
                                anchors.centerIn: parent
                                visible: !mission.modelData.done
                                text: mission.modelData.icon
                                textFormat: Text.PlainText
                                font: Theme.gameMissionMark
                                Accessible.ignored: true
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXs

                            Label {
                                Layout.fillWidth: true
                                text: mission.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: Theme.gameMission.family
                                font.pixelSize: Theme.gameMission.pixelSize
                                font.weight: Theme.gameMission.weight
                                font.strikeout: mission.modelData.done
                                color: VeltoColors.text
                                Accessible.ignored: true
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 6
                                radius: 3
                                color: VeltoColors.paper2

                                Rectangle {
                                    width: parent.width * mission.modelData.fraction
                                    height: parent.height
                                    radius: 3
                                    color: mission.modelData.done ? VeltoColors.ok : Theme.gameAccent
                                }
                            }
                        }
                        Label {
                            text: mission.modelData.count
                            textFormat: Text.PlainText
                            font: Theme.tabular(Theme.sans(13, Font.ExtraBold, 0))
                            color: VeltoColors.muted
                            Accessible.ignored: true
                        }
                        KitIcon {
                            glyph: "chevron_right"
                            tone: VeltoColors.faint
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Label {
                    Layout.fillWidth: true
                    text: "Tuntas 3 misi: +3 Poin Seru & lencana Misi Harian"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.faint
                    font: Theme.bodySmall
                }
                TextLinkButton {
                    text: "Liga Hiburan"
                    glyph: "leaderboard"
                    implicitHeight: Math.max(44, implicitContentHeight)
                    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
                    onClicked: root.leagueAsked()
                }
            }
        }
    }
}
