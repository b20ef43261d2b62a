import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the layout's map.
// qmllint disable

// The knock-out's rounds side by side in a sideways-scrolling strip; each tile stands where the
// layout put it, so a later round's tile sits midway between the two before it.
Flickable {
    id: root

    required property var bracket

    objectName: "tournamentBracket"
    implicitHeight: root.bracket.height
    contentWidth: root.bracket.width
    contentHeight: root.bracket.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.horizontal: ScrollBar {
    }

    Repeater {
        model: root.bracket.columns

        Item {
            id: column

            required property var modelData

            x: column.modelData.x
            width: 180
            height: root.bracket.height

            Label {
                width: parent.width
                text: column.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Label {
                y: 18
                width: parent.width
                text: column.modelData.deadline
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: column.modelData.tiles

                MatchTile {
                    required property var modelData

                    y: modelData.y
                    width: column.width
                    height: root.bracket.tileHeight
                    match: modelData
                }
            }
        }
    }
}
