import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// One trip in a list: its vehicle or seat, purpose, date and route, distance, cost and state.
SoftCard {
    id: root

    // The row of tripTileView: {id, glyph, title, subtitle, distance, cost, pill}.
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

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 40
            implicitHeight: 40
            radius: Theme.radiusControl
            color: VeltoColors.surface2

            KitIcon {
                anchors.centerIn: parent
                glyph: root.row.glyph
                tone: VeltoColors.ink3
            }
        }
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
                elide: Text.ElideRight
                maximumLineCount: 2
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.spaceXxs

            Label {
                Layout.alignment: Qt.AlignRight
                text: root.row.distance
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: root.row.cost.length > 0
                text: root.row.cost
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Pill {
                Layout.alignment: Qt.AlignRight
                text: root.row.pill.label
                tone: root.row.pill.toneValue
            }
        }
    }
}
