pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Today's card: attendance of the day with the next action and the clock-out count-down, or a
// welcome with the user's role.
HeroCard {
    id: root

    required property var card
    readonly property string state_: root.card.state ?? "loading"
    // The history button gives up its label in a narrow window (not card: the card is always
    // narrower than the window by Home's margins).
    readonly property bool narrow: (root.Window.width > 0 ? root.Window.width : root.width) < HomeMetrics.narrowWidth

    signal clock
    signal history

    objectName: "todayCard"

    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceSM

            Label {
                Layout.fillWidth: true
                text: "Hari ini"
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: Theme.textOnDarkMuted
            }
            Pill {
                objectName: "roleBadge"
                text: root.card.role ?? ""
                background: VeltoColors.kraft
                foreground: Theme.textOnDark
            }
        }
        Skeleton {
            visible: root.state_ === "loading"
            Layout.preferredWidth: HomeMetrics.skeletonTitleWidth
            Layout.preferredHeight: HomeMetrics.skeletonTitle
        }
        Skeleton {
            visible: root.state_ === "loading"
            Layout.topMargin: Theme.spaceS
            Layout.preferredWidth: HomeMetrics.skeletonLineWidth
            Layout.preferredHeight: HomeMetrics.skeletonLine
        }
        Label {
            objectName: "todayTitle"
            visible: root.state_ !== "loading"
            Layout.fillWidth: true
            text: root.card.title ?? ""
            textFormat: Text.PlainText
            font: Theme.tabular(Theme.headlineSmall)
            color: Theme.textOnDark
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            objectName: "todaySubtitle"
            visible: root.state_ !== "loading" && (root.card.subtitle ?? "").length > 0
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXs
            text: root.card.subtitle ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.textOnDarkMuted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        RowLayout {
            id: countdownRow

            objectName: "countdownRow"
            visible: root.state_ === "attendance" && (root.card.countdown ?? -1) > 0
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXsS
            spacing: Theme.spaceXsS

            ClockOutCountdown {
                id: countdown

                target: root.card.countdown ?? -1
                shown: countdownRow.visible
            }
            KitIcon {
                glyph: countdown.past ? "notifications_active" : "schedule"
                size: HomeMetrics.countdownGlyph
                tone: countdown.past ? VeltoColors.kraft : Theme.fade(Theme.textOnDark, 0.75)
            }
            Label {
                objectName: "countdownText"
                Layout.fillWidth: true
                text: countdown.text
                textFormat: Text.PlainText
                font: Theme.tabular(Theme.labelLarge)
                color: countdown.past ? VeltoColors.kraft : Theme.fade(Theme.textOnDark, 0.85)
                elide: Text.ElideRight
            }
        }
        RowLayout {
            visible: root.state_ === "attendance" || root.state_ === "notLoaded"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceL
            spacing: Theme.spaceSM

            KitButton {
                objectName: "todayMain"
                Layout.fillWidth: true
                buttonHeight: HomeMetrics.heroButtonHeight
                text: root.card.button ?? ""
                glyph: root.card.buttonGlyph ?? ""
                fill: root.card.muted ? Theme.fade(Theme.textOnDark, 0.14) : HomeMetrics.heroAccent
                ink: root.card.muted ? Theme.textOnDark : HomeMetrics.heroAccentText
                onClicked: root.clock()
            }
            AbstractButton {
                id: historyButton

                objectName: "todayHistory"
                visible: root.state_ === "attendance"
                Layout.minimumWidth: HomeMetrics.heroButtonHeight
                Layout.preferredHeight: HomeMetrics.heroButtonHeight
                leftPadding: root.narrow ? 0 : Theme.spaceL
                rightPadding: root.narrow ? 0 : Theme.spaceL
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: root.narrow ? "Riwayat absensi" : "Riwayat"
                ToolTip.visible: root.narrow && historyButton.hovered
                ToolTip.text: "Riwayat absensi"
                onClicked: root.history()

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: historyButton.down ? Theme.fade(Theme.textOnDark, 0.12) : Theme.transparent
                    border.width: 1
                    border.color: Theme.fade(Theme.textOnDark, 0.32)
                }
                contentItem: Item {

                    implicitWidth: root.narrow ? historyIcon.width : historyLabel.implicitWidth

                    KitIcon {
                        id: historyIcon
                        objectName: "todayHistoryIcon"
                        anchors.centerIn: parent
                        visible: root.narrow
                        glyph: "history"
                        size: Theme.sizeIconSmall
                        tone: Theme.textOnDark
                    }
                    Label {
                        id: historyLabel

                        anchors.centerIn: parent
                        visible: !root.narrow
                        text: "Riwayat"
                        textFormat: Text.PlainText
                        font: Theme.filledButton
                        color: Theme.textOnDark
                    }
                }
            }
        }
    }
}
