pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// One tender of the radar: its score chip, title, sources and opportunity, agency, amount and
// method, and the time left to bid.
// A list hands each tile its tender record and the tile reads it when it is drawn, so a long list
// only pays for the rows in view; the tiles are plain texts and positioners for the same reason.
SoftCard {
    id: root

    // The tender record; its tile is made from it.
    property var tender: null
    // {id, title, score, scoreTone, scoreLabel, badges, opportunity, opportunityTone, agency,
    // meta, chip, chipTone}; given directly where no record is at hand.
    property var tile: root.tender ? InsightsUi.tenderTile(root.tender) : ({})
    readonly property color scoreColor: InsightsUi.color(root.tile.scoreTone ?? "muted")
    readonly property var badges: (root.tile.badges ?? []).filter(b => (b.text ?? "").length > 0)

    innerPadding: Theme.spaceM
    cornerRadius: Theme.radiusTile
    tappable: true
    accessibleLabel: root.tile.title ?? ""
    implicitHeight: line.implicitHeight + 2 * Theme.spaceM

    Item {
        id: line

        width: root.availableWidth
        implicitHeight: Math.max(score.height, texts.implicitHeight, chip.height)

        Rectangle {
            id: score

            // The radar's score chip is 44 across (the detail's is larger).
            width: 44
            height: 44
            radius: width / 2
            color: VeltoColors.tint(root.scoreColor)
            border.width: Theme.sizeOutlineStrong
            border.color: root.scoreColor
            Accessible.role: Accessible.StaticText
            Accessible.name: root.tile.scoreLabel ?? ""

            Text {
                anchors.centerIn: parent
                text: root.tile.score ?? ""
                textFormat: Text.PlainText
                font.family: Theme.listTitle.family
                font.pixelSize: parent.width * 0.34
                font.weight: Font.ExtraBold
                color: root.scoreColor
            }
        }
        Column {
            id: texts

            x: score.width + Theme.spaceM
            width: chip.x - Theme.spaceM - x
            spacing: Theme.spaceXs

            Text {
                objectName: "tenderTitle"
                width: parent.width
                text: root.tile.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Flow {
                visible: root.badges.length > 0 || opportunity.visible
                width: parent.width
                spacing: Theme.spaceXs

                Repeater {
                    model: root.badges

                    Badge2 {
                        required property var modelData

                        text: modelData.text
                        tone: InsightsUi.color(modelData.tone)
                        Accessible.name: modelData.label
                    }
                }
                Badge2 {
                    id: opportunity

                    visible: (root.tile.opportunity ?? "").length > 0
                    text: root.tile.opportunity ?? ""
                    tone: InsightsUi.color(root.tile.opportunityTone ?? "muted")
                    ToolTip.text: "Indikator peluang (otomatis)"
                    ToolTip.visible: opportunityHover.hovered
                    ToolTip.delay: Theme.motionTooltipDelay

                    HoverHandler {
                        id: opportunityHover
                    }
                }
            }
            Text {
                visible: text.length > 0
                width: parent.width
                text: root.tile.agency ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            Text {
                visible: text.length > 0
                width: parent.width
                text: root.tile.meta ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        Badge2 {
            id: chip

            x: parent.width - width
            text: root.tile.chip ?? ""
            tone: InsightsUi.color(root.tile.chipTone ?? "muted")
        }
    }
}
