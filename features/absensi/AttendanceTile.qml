pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One attendance record as a row: the day block in the status colour, the title, the clock-in
// and clock-out times, the remark, the exception chips and the status chip.
ItemDelegate {
    id: root

    // {day, month, title, inTime, outTime, timesLabel, remark, label, tone, badges}
    required property var tile
    property bool last: false
    property bool tappable: false

    readonly property color tone: VeltoColors[root.tile.tone]

    width: parent ? parent.width : implicitWidth
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    hoverEnabled: root.tappable
    focusPolicy: root.tappable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.tile.title + ", " + root.tile.label
    // Return and Enter open the day as Space does.
    Keys.onReturnPressed: event => root.pressFromKeys(event)
    Keys.onEnterPressed: event => root.pressFromKeys(event)

    function pressFromKeys(event: KeyEvent) {
        if (root.tappable)
            UiKit.pressFromKeys(root, event);
    }

    background: Rectangle {
        color: root.tappable && (root.hovered || root.pressed) ? Theme.hover : Theme.transparent

        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignTop // qmllint disable
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.tone, 0.12)

            Column {
                anchors.centerIn: parent

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.tile.day
                    textFormat: Text.PlainText
                    font: Theme.sans(15, Font.ExtraBold, 0)
                    color: root.tone
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.tile.month
                    textFormat: Text.PlainText
                    font: Theme.sans(10, Font.DemiBold, 0)
                    color: root.tone
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.tile.title
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
                elide: Text.ElideRight
            }
            Row {
                spacing: Theme.spaceXs
                Accessible.role: Accessible.StaticText
                Accessible.name: root.tile.timesLabel

                KitIcon {
                    glyph: "login"
                    size: 13
                    tone: VeltoColors.muted
                }
                Label {
                    text: root.tile.inTime
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.text
                    Accessible.ignored: true
                }
                Item {
                    width: Theme.spaceXsS
                    height: 1
                }
                KitIcon {
                    glyph: "logout"
                    size: 13
                    tone: VeltoColors.muted
                }
                Label {
                    text: root.tile.outTime
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.text
                    Accessible.ignored: true
                }
            }
            Label {
                Layout.fillWidth: true
                visible: root.tile.remark.length > 0
                text: root.tile.remark
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
            ExceptionBadges {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXs
                visible: root.tile.badges.length > 0
                chips: root.tile.badges
            }
        }
        Badge2 {
            Layout.alignment: Qt.AlignTop // qmllint disable
            text: root.tile.label
            tone: root.tone
        }
    }
}
