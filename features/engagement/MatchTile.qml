import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the tile's map.
// qmllint disable

// One match: both sides with the winner in bold and a trophy, the loser struck through, and the
// match's state.
Rectangle {
    id: root

    required property var match

    objectName: "match_" + root.match.id
    implicitHeight: column.implicitHeight + 2 * Theme.spaceS
    radius: 12
    color: VeltoColors.surface
    border.color: root.match.mine || root.match.highlight ? Theme.accent : VeltoColors.line
    border.width: root.match.mine ? 1.5 : 1

    component Side: RowLayout {
        id: side

        required property var side

        spacing: Theme.spaceS

        PersonAvatar {
            visible: side.side.person !== null && side.side.person !== undefined
            person: side.side.person ?? ({})
            size: 22
        }
        Rectangle {
            visible: !side.side.person
            implicitWidth: 22
            implicitHeight: 22
            radius: 11
            color: VeltoColors.paper2

            KitIcon {
                anchors.centerIn: parent
                glyph: "person_outline"
                size: 14
                tone: VeltoColors.faint
            }
        }
        Label {
            Layout.fillWidth: true
            text: side.side.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.bodyMedium.family
            font.pixelSize: Theme.chip.pixelSize
            font.bold: side.side.won
            font.strikeout: side.side.lost
            color: side.side.lost ? VeltoColors.faint : VeltoColors.text
        }
        KitIcon {
            visible: side.side.won
            glyph: "emoji_events"
            size: 14
            tone: GameTones.gold
            Accessible.name: "Menang"
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spaceS
        spacing: 2

        Side {
            Layout.fillWidth: true
            side: root.match.a
        }
        Side {
            Layout.fillWidth: true
            side: root.match.b
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: root.match.statusLabel
            textFormat: Text.PlainText
            font: Theme.navCaptionBold
            color: root.match.playing ? VeltoColors.tabDark : VeltoColors.muted
        }
    }
}
