import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// One mileage claim in a list: its title, trips, distance and date, amount and state.
SoftCard {
    id: root

    // The row of claimTileView: {id, title, subtitle, amount, pill}.
    required property var row

    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight + 2 * Theme.spaceM
    tappable: true
    accessibleLabel: root.row.title

    RowLayout {
        id: line

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceM

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.row.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.spaceXs

            Label {
                Layout.alignment: Qt.AlignRight
                text: root.row.amount
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Pill {
                Layout.alignment: Qt.AlignRight
                text: root.row.pill.label
                tone: root.row.pill.toneValue
            }
        }
    }
}
