import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// One vehicle in a list: its kind, plate, label, fuel and efficiency; tappable only when the
// list reacts to a tap.
SoftCard {
    id: root

    // The vehicle record as the server sent it.
    property var vehicle: ({})
    readonly property var look: FleetTiles.vehicleTile(root.vehicle)

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    implicitWidth: 320
    accessibleLabel: root.look.title + (root.look.subtitle.length > 0 ? ", " + root.look.subtitle : "")
    Layout.fillWidth: true
    Layout.bottomMargin: Theme.spaceS

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            glyph: root.look.icon
            tone: root.look.office ? VeltoColors.info : VeltoColors.ink3
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.look.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.titleSmall.family
                font.pixelSize: Theme.titleSmall.pixelSize
                font.weight: Font.Black
                font.letterSpacing: 0.8
                color: VeltoColors.text
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.look.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        Pill {
            visible: root.look.office
            text: "Kantor"
            tone: UiKit.Info
        }
        KitIcon {
            visible: root.tappable
            glyph: "chevron_right"
            tone: VeltoColors.faint
        }
    }
}
