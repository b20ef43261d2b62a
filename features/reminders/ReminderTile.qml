// Qt 6.4's linter resolves neither the controls' items with ids nor the layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One reminder or bill in a list: the category badge, the title, the due or done text with the
// repeat, the amount, and the done control.
AbstractButton {
    id: root

    // The row as the reminders list gives it (reminderTile).
    required property var tile
    property bool last: false

    signal doneRequested

    objectName: "reminderTile_" + (root.tile.id ?? "")
    implicitHeight: Math.max(64, body.implicitHeight + Theme.spaceS * 2)
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: [root.tile.title, root.tile.status, root.tile.amount].filter(t => (t ?? "").length > 0).join(", ")

    background: Item {
        // The hover fill stays inside the card's rounded corners.
        Rectangle {
            anchors.fill: parent
            anchors.margins: Theme.spaceXxs
            radius: Theme.radiusCard - Theme.spaceXxs
            color: root.hovered ? Theme.hover : Theme.transparent
        }
        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
    contentItem: Item {}

    RowLayout {
        id: body

        x: 14
        y: Theme.spaceS
        width: root.width - 14 - Theme.spaceXs
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 42
            Layout.preferredHeight: 42
            radius: 13
            color: Qt.alpha(root.tile.tone, VeltoColors.isDark ? 0.2 : 0.12)
            Accessible.ignored: true

            KitIcon {
                anchors.centerIn: parent
                glyph: root.tile.glyph ?? "alarm"
                size: 21
                tone: root.tile.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: root.tile.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: root.tile.done ? VeltoColors.muted : VeltoColors.text
                font.pointSize: Theme.listTitle.pointSize
                font.family: Theme.titleMedium.family
                font.weight: Font.DemiBold
                font.strikeout: root.tile.done ?? false
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "reminderStatus_" + (root.tile.id ?? "")
                    Layout.fillWidth: root.tile.repeat === ""
                    text: root.tile.status ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.tile.overdue ? VeltoColors.bad : VeltoColors.muted
                    font.pointSize: Theme.bodySmall.pointSize
                    font.family: Theme.bodySmall.family
                    font.weight: root.tile.overdue ? Font.DemiBold : Font.Normal
                }
                KitIcon {
                    visible: (root.tile.repeat ?? "") !== ""
                    Layout.leftMargin: 6
                    glyph: "repeat"
                    size: 13
                    tone: VeltoColors.faint
                }
                Label {
                    visible: (root.tile.repeat ?? "") !== ""
                    Layout.leftMargin: 2
                    Layout.fillWidth: true
                    text: root.tile.repeat ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.sans(11.5, Font.DemiBold, 0)
                }
            }
        }
        Label {
            visible: (root.tile.amount ?? "") !== ""
            Layout.maximumWidth: 132
            text: root.tile.amount ?? ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            maximumLineCount: 1
            color: VeltoColors.text
            font: Theme.tabular(Theme.sans(14.5, Font.DemiBold, 0))
        }
        KitIcon {
            visible: root.tile.done ?? false
            Layout.margins: 11
            glyph: "check_circle"
            size: 26
            tone: VeltoColors.ok
            Accessible.ignored: false
            Accessible.name: root.tile.doneLabel ?? ""
        }
        IconToolButton {
            visible: !(root.tile.done ?? false)
            objectName: "reminderDone_" + (root.tile.id ?? "")
            glyph: "radio_button_unchecked"
            iconSize: 26
            tone: root.tile.overdue ? VeltoColors.bad : VeltoColors.faint
            tooltip: root.tile.doneTooltip ?? ""
            onClicked: root.doneRequested()
        }
    }
}
