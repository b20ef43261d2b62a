import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the card's map.
// qmllint disable

// One question of the bank: its text, the correct answer and pills, the on/off switch and
// deleting; tapping it opens the editor.
SoftCard {
    id: root

    required property var card

    signal toggled(bool active)
    signal removeAsked

    objectName: "quiz_" + root.card.id
    innerPadding: Theme.spaceM
    tappable: true
    accessibleLabel: root.card.question

    function pillTone(tone: string): int {
        switch (tone) {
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

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs
            opacity: root.card.active ? 1 : 0.55

            Label {
                Layout.fillWidth: true
                text: root.card.question
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.card.answer
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.caption
                color: VeltoColors.ok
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
        KitSwitch {
            objectName: "quizSwitch_" + root.card.id
            checked: root.card.active
            enabled: !root.card.busy
            Accessible.name: root.card.switchLabel
            onToggled: root.toggled(checked)
        }
        IconToolButton {
            objectName: "quizDelete_" + root.card.id
            glyph: "delete"
            tone: VeltoColors.bad
            tooltip: "Hapus soal"
            onClicked: root.removeAsked()
        }
    }
}
