import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A filter of the administration lists: an icon and its value; with an action it is a button
// with an expand mark, without one plain text.
AbstractButton {
    id: root

    property string glyph
    property bool hasAction: true

    enabled: root.hasAction
    implicitHeight: Math.max(48, row.implicitHeight + 2 * Theme.spaceSM)
    padding: Theme.spaceSM
    Accessible.role: root.hasAction ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.text
    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    contentItem: RowLayout { // qmllint disable
        id: row

        spacing: Theme.spaceS

        KitIcon {
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: VeltoColors.kraftDark
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        KitIcon {
            visible: root.hasAction
            glyph: "expand_more"
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
        }
    }
    background: Rectangle {
        radius: Theme.radiusControl
        color: root.hovered ? VeltoColors.paper2 : VeltoColors.paper
        border.width: Theme.sizeHairline
        border.color: VeltoColors.line
    }
}
