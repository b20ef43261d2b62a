import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the card's map.
// qmllint disable

// One tournament of the list: the game tile, the name, the game and format line and the pills.
SoftCard {
    id: root

    required property var card

    objectName: "tournament_" + root.card.id
    innerPadding: Theme.spaceM
    tappable: true
    accessibleLabel: root.card.name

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
        case "kraft":
            return UiKit.Kraft;
        default:
            return UiKit.Neutral;
        }
    }

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        // The hero cards' diagonal gradient, in small.
        DiagonalGradient {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            Layout.alignment: Qt.AlignTop
            radius: Theme.radiusControl
            startColor: VeltoColors.heroStart
            endColor: VeltoColors.heroEnd
            Accessible.ignored: true

            KitIcon {
                anchors.centerIn: parent
                glyph: root.card.finished ? "emoji_events" : "sports_esports"
                tone: VeltoColors.kraft
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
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
                    }
                }
            }
        }
        KitIcon {
            glyph: "chevron_right"
            tone: VeltoColors.faint
            Accessible.ignored: true
        }
    }
}
