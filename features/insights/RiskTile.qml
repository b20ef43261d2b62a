import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// One risk or issue of a project as a row of its section: its severity bar, title, kind and
// owner, and its status. No card of its own: only a tap's fill, rounded by 12, shows its bounds.
SoftCard {
    id: root

    // {id, title, line, statusLabel, statusTone, severityTone, closed}
    required property var modelData
    readonly property var risk: root.modelData

    objectName: "riskTile"
    tone: Theme.transparent
    cornerRadius: 12
    innerPadding: Theme.spaceXs
    accessibleLabel: root.risk.title
    implicitHeight: Math.max(38, row.implicitHeight + 2 * Theme.spaceXs)

    RowLayout {
        id: row

        width: root.availableWidth
        spacing: Theme.spaceSM

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: Theme.spaceXs
            radius: Theme.spaceXs
            color: InsightsUi.color(root.risk.severityTone)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.risk.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.listTitle.pixelSize
                font.weight: Font.DemiBold
                font.strikeout: root.risk.closed
                color: root.risk.closed ? VeltoColors.muted : VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.risk.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.caption
                color: VeltoColors.muted
            }
        }
        Badge2 {
            Layout.alignment: Qt.AlignTop
            text: root.risk.statusLabel
            tone: InsightsUi.color(root.risk.statusTone)
        }
    }
}
