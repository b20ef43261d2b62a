import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A section tile of the master data tab: icon, count and label; the selected one is dark.
AbstractButton {
    id: root

    required property var tile
    readonly property bool selected: root.tile.selected

    implicitHeight: content.implicitHeight + 2 * Theme.spaceM
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.tile.label + ": " + root.tile.count
    Accessible.checked: root.selected

    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    background: Rectangle {
        radius: Theme.radiusCard
        color: root.selected ? VeltoColors.ink : VeltoColors.surface
        border.width: root.visualFocus ? Theme.sizeFocusRing : root.selected ? 0 : Theme.sizeHairline
        border.color: root.visualFocus ? VeltoColors.focus : VeltoColors.lineSoft

        Behavior on color  {
            ColorAnimation {
                duration: Theme.motionReduced ? 0 : 140
            }
        }
    }
    contentItem: ColumnLayout { // qmllint disable
        id: content

        spacing: Theme.spaceXxs

        KitIcon {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            glyph: root.tile.glyph
            size: Theme.sizeIconSmall
            tone: root.selected ? Theme.lightInk : VeltoColors.muted
        }
        Label {
            objectName: "tileCount"
            Layout.fillWidth: true
            text: root.tile.count
            textFormat: Text.PlainText
            font: Theme.sans(18, Font.ExtraBold, 0)
            fontSizeMode: Text.HorizontalFit
            color: root.selected ? Theme.lightInk : VeltoColors.text
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: root.tile.label
            textFormat: Text.PlainText
            font: Theme.sans(11.5, Font.DemiBold, 0)
            color: root.selected ? Theme.lightInk : VeltoColors.muted
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
}
