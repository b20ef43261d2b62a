import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One entry of the sidebar: icon, label and badge (or shortcut hint) when expanded; the icon with
// its badge and a tooltip when collapsed.
Item {
    id: root

    // The entry as DesktopLayout.entryList describes it.
    required property var entry
    required property bool expanded
    required property bool active
    required property int count
    // The only state: the mouse is over the entry.
    property bool hovered: false

    readonly property color tone: root.active ? VeltoColors.text : VeltoColors.muted
    readonly property color hoverFill: Theme.fade(VeltoColors.paper2, 0.6)

    signal tapped

    objectName: "sidebarItem:" + root.entry.path
    implicitHeight: box.implicitHeight + 2 * Theme.spaceXxs
    Accessible.role: Accessible.Button
    Accessible.name: UiKit.quickActionLabel(root.entry.label, root.count)
    Accessible.selected: root.active
    Accessible.onPressAction: root.tapped()
    // At a desk Tab reaches every entry; Enter, Return or Space opens it, as a click does.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) && event.modifiers === Qt.NoModifier) {
            event.accepted = true;
            root.tapped();
        }
    }
    ToolTip.visible: !root.expanded && root.hovered
    ToolTip.delay: Theme.motionTooltipDelay
    ToolTip.text: DesktopLayout.tooltip(root.entry.label, root.entry.hint)

    Rectangle {
        id: box

        anchors.fill: parent
        anchors.leftMargin: root.expanded ? Theme.spaceSM : Theme.spaceM
        anchors.rightMargin: root.expanded ? Theme.spaceSM : Theme.spaceM
        anchors.topMargin: Theme.spaceXxs
        anchors.bottomMargin: Theme.spaceXxs
        implicitHeight: row.implicitHeight + 2 * Theme.spaceSM
        radius: Theme.radiusSmall
        // The window's focus ring follows controls only; an entry draws its own.
        border.width: root.activeFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
        color: root.active ? VeltoColors.paper2 : (root.hovered ? root.hoverFill : Theme.transparent)

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionFast
            }
        }

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: root.expanded ? Theme.spaceM : 0
            anchors.rightMargin: root.expanded ? Theme.spaceM : 0
            anchors.topMargin: Theme.spaceSM
            anchors.bottomMargin: Theme.spaceSM
            spacing: Theme.spaceML

            Item {
                Layout.fillWidth: !root.expanded
                Layout.preferredWidth: root.expanded ? icon.implicitWidth : -1
                implicitHeight: icon.implicitHeight
                implicitWidth: icon.implicitWidth

                KitIcon {
                    id: icon

                    objectName: "sidebarEntryIcon"
                    anchors.centerIn: parent
                    glyph: root.active ? root.entry.activeIcon : root.entry.icon
                    size: 22
                    tone: root.active ? VeltoTheme.brandOrange : root.tone
                }
                SidebarBadge {
                    visible: !root.expanded && root.count > 0
                    count: root.count
                    x: icon.x + icon.width + Theme.spaceS - width
                    y: icon.y - Theme.spaceCaptionGap
                }
            }
            Label {
                objectName: "sidebarLabel"
                visible: root.expanded
                Layout.fillWidth: true
                text: root.entry.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: root.tone
                font: root.active ? Theme.textButton : Theme.titleSmall
            }
            SidebarBadge {
                visible: root.expanded && root.count > 0
                count: root.count
            }
            Label {
                objectName: "sidebarHint"
                visible: root.expanded && root.count <= 0 && root.entry.hint.length > 0
                text: root.entry.hint
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.micro
            }
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor // qmllint disable
            onEntered: root.hovered = true
            onExited: root.hovered = false
            onClicked: root.tapped()
        }
    }
}
