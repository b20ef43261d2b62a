pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// One tender of the radar: its score chip, title, sources and opportunity, agency, amount and
// method, and the time left to bid.
SoftCard {
    id: root

    // {id, title, score, scoreTone, scoreLabel, badges, opportunity, opportunityTone, agency,
    // meta, chip, chipTone}
    required property var tile

    innerPadding: Theme.spaceM
    cornerRadius: Theme.radiusCard
    tappable: true
    accessibleLabel: root.tile.title
    implicitHeight: line.implicitHeight + 2 * Theme.spaceM

    RowLayout {
        id: line

        width: root.availableWidth
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Theme.sizeRowIcon
            Layout.preferredHeight: Theme.sizeRowIcon
            radius: width / 2
            color: VeltoColors.tint(InsightsUi.color(root.tile.scoreTone))
            border.width: Theme.sizeOutlineStrong
            border.color: InsightsUi.color(root.tile.scoreTone)
            Accessible.role: Accessible.StaticText
            Accessible.name: root.tile.scoreLabel

            Label {
                anchors.centerIn: parent
                text: root.tile.score
                textFormat: Text.PlainText
                font.pixelSize: parent.width * 0.34
                font.weight: Font.ExtraBold
                color: InsightsUi.color(root.tile.scoreTone)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                objectName: "tenderTitle"
                Layout.fillWidth: true
                text: root.tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.tile.badges

                    Badge2 {
                        required property var modelData

                        text: modelData.text
                        tone: InsightsUi.color(modelData.tone)
                        Accessible.name: modelData.label
                    }
                }
                Badge2 {
                    visible: root.tile.opportunity.length > 0
                    text: root.tile.opportunity
                    tone: InsightsUi.color(root.tile.opportunityTone)
                    ToolTip.text: "Indikator peluang (otomatis)"
                }
            }
            Label {
                visible: root.tile.agency.length > 0
                Layout.fillWidth: true
                text: root.tile.agency
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            Label {
                visible: root.tile.meta.length > 0
                Layout.fillWidth: true
                text: root.tile.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        Badge2 {
            Layout.alignment: Qt.AlignTop
            text: root.tile.chip
            tone: InsightsUi.color(root.tile.chipTone)
        }
    }
}
