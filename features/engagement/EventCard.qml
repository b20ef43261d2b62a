import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the card's map.
// qmllint disable

// The tile of one event: its date block, title, time and place, and the answer and count pills.
SoftCard {
    id: root

    required property var card
    readonly property color purple: EventTones.purple(VeltoColors.isDark)

    objectName: "event_" + root.card.id
    innerPadding: Theme.spaceM
    tappable: true
    accessibleLabel: root.card.title

    function pillTone(tone: string): int {
        switch (tone) {
        case "bad":
            return UiKit.Bad;
        case "ok":
            return UiKit.Ok;
        case "warn":
            return UiKit.Warn;
        case "info":
            return UiKit.Info;
        default:
            return UiKit.Neutral;
        }
    }

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 60
            Layout.preferredHeight: dateColumn.implicitHeight + 2 * Theme.spaceS
            Layout.alignment: Qt.AlignTop
            radius: Theme.radiusControl
            color: root.card.block === "cancelled" ? VeltoColors.paper2 : root.card.block === "team" ? VeltoColors.tint(root.purple, 0.1) : VeltoColors.tint(Theme.accent, 0.1)

            Column {
                id: dateColumn

                anchors.centerIn: parent

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.card.month
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: root.card.monthTone === "purple" ? root.purple : VeltoColors.tabDark
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.card.day.length > 0
                    text: root.card.day
                    textFormat: Text.PlainText
                    font: Theme.headlineSmall
                    color: VeltoColors.text
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.card.weekday.length > 0
                    text: root.card.weekday
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.ink3
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.card.title
                textFormat: Text.PlainText
                font.family: Theme.titleMedium.family
                font.pixelSize: Theme.titleMedium.pixelSize
                font.weight: Theme.titleMedium.weight
                font.strikeout: root.card.struck
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.info
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.card.pills

                    Pill {
                        required property var modelData

                        text: modelData.text
                        tone: root.pillTone(modelData.tone)
                        background: modelData.tone === "purple" ? VeltoColors.tint(root.purple, 0.12) : undefined
                        foreground: modelData.tone === "purple" ? root.purple : undefined
                    }
                }
            }
        }
    }
}
