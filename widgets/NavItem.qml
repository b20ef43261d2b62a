import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One item of the bottom bar: the top indicator, the icon in its pill with the badge, and the
// label below.
Item {
    id: root

    // The item's branch, label, icons and badge count (NavItemModel's roles).
    required property int branch
    required property string label
    required property string glyph
    required property string activeGlyph
    required property int badge
    required property bool active
    required property bool compact

    readonly property color tone: root.active ? VeltoColors.text : VeltoColors.muted
    readonly property int changeTime: Theme.motionNormal

    signal tapped

    objectName: "navItem:" + root.label
    Accessible.role: Accessible.Button
    Accessible.name: UiKit.quickActionLabel(root.label, root.badge)
    Accessible.selected: root.active
    Accessible.onPressAction: root.tapped()
    // At a desk Tab reaches every item; Enter, Return or Space chooses it, as a click does.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) && event.modifiers === Qt.NoModifier) {
            event.accepted = true;
            root.tapped();
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor // qmllint disable
        onClicked: root.tapped()
    }
    // The indicator along the top edge: only its lower corners are rounded.
    Item {
        objectName: "navIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.active ? 22 : 0
        height: 3
        clip: true

        Behavior on width {
            NumberAnimation {
                duration: root.changeTime
                easing.type: Easing.OutCubic // qmllint disable
            }
        }

        Rectangle {
            y: -parent.height
            width: parent.width
            height: parent.height * 2
            radius: parent.height
            color: VeltoTheme.brandOrange
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.spaceXs

        Rectangle {
            id: pill

            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 30
            radius: height / 2
            color: root.active ? VeltoColors.paper2 : Theme.transparent
            // The window's focus ring follows controls only; an item draws its own.
            border.width: root.activeFocus ? Theme.sizeFocusRing : 0
            border.color: Theme.focusRing

            Behavior on color {
                ColorAnimation {
                    duration: root.changeTime
                    easing.type: Easing.OutCubic // qmllint disable
                }
            }

            KitIcon {
                anchors.centerIn: parent
                glyph: root.active ? root.activeGlyph : root.glyph
                size: 22
                tone: root.tone
            }
            Rectangle {
                objectName: "navBadge"
                visible: root.badge > 0
                x: 30
                y: -3
                width: Math.max(18, badgeText.implicitWidth + 2 * Theme.spaceBadgeX)
                height: badgeText.implicitHeight + 2 * Theme.spaceBadgeY
                radius: height / 2
                color: VeltoTheme.brandOrange
                border.width: 1.5
                border.color: VeltoColors.surface

                Label {
                    id: badgeText

                    objectName: "navBadgeText"
                    anchors.centerIn: parent
                    text: UiKit.countText(root.badge)
                    textFormat: Text.PlainText
                    color: VeltoTheme.nearBlack
                    font: Theme.navLabel
                }
            }
        }
        Label {
            objectName: "navLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width)
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.tone
            font: root.active ? (root.compact ? Theme.navCaptionBold : Theme.navCaptionWideBold) : (root.compact ? Theme.navCaption : Theme.navCaptionWide)
        }
    }
}
