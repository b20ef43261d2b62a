import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// The everyday fuel prices of a province in one tappable card, with their source.
SoftCard {
    id: root

    // The prices answer as the server sent it.
    property var prices: ({})
    readonly property var look: FleetTiles.fuelPriceStrip(root.prices)

    tappable: true
    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    implicitWidth: 320
    accessibleLabel: root.look.header
    Layout.fillWidth: true

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitIcon {
                glyph: "local_gas_station"
                size: Theme.sizeIconSmall
                tone: VeltoColors.ink3
            }
            Text {
                Layout.fillWidth: true
                text: root.look.header
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.text
            }
            KitIcon {
                glyph: "chevron_right"
                size: Theme.sizeIconSmall
                tone: VeltoColors.faint
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.look.items.length > 0
            spacing: Theme.spaceM

            Repeater {
                model: root.look.items

                delegate: Text {
                    required property string modelData

                    text: modelData
                    textFormat: Text.PlainText
                    font.family: Theme.bodySmall.family
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                }
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.look.footnote.length > 0
            text: root.look.footnote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
}
