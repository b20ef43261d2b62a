import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A shortcut tile: a tinted icon square with an optional count badge and a label under it.
AbstractButton {
    id: root

    property string glyph
    property string label
    property color tone: VeltoColors.text
    property int count: 0

    topPadding: Theme.spaceXsS
    bottomPadding: Theme.spaceXsS
    Accessible.role: Accessible.Button
    Accessible.name: UiKit.quickActionLabel(root.label, root.count)
    // Return and Enter press the tile as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusControl
        color: VeltoColors.text
        opacity: root.pressed ? 0.06 : (root.hovered ? 0.04 : 0)
    }
    contentItem: Column {
        spacing: Theme.spaceS

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 54
            height: 54
            radius: Theme.radiusCard
            color: VeltoColors.tint(root.tone, 0.11)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: 25
                tone: root.tone
            }
            CountBadge {
                objectName: "quickActionBadge"
            Accessible.ignored: true
                visible: root.count > 0
                count: root.count
                x: parent.width - width + Theme.spaceXs
                y: -Theme.spaceXs
            }
        }
        Label {
            width: Math.max(54, root.availableWidth)
            text: root.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.caption
            lineHeight: 1.25
            // The tile is read out once, by its label and count.
            Accessible.ignored: true
        }
    }
}
