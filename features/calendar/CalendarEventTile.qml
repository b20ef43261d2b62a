// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One event in a list: its category icon, title, time line, a tentative mark and, when it leads
// to a screen, a chevron. The tile is one button for screen readers.
AbstractButton {
    id: root

    // The tile as the calendar state gives it (eventTile).
    required property var tile
    property bool last: false

    implicitHeight: Math.max(56, body.implicitHeight + Theme.spaceM * 2)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)
    Accessible.role: Accessible.Button
    Accessible.name: root.tile.label ?? ""

    background: Rectangle {
        color: root.hovered ? Theme.hover : Theme.transparent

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

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - Theme.spaceM * 2
        spacing: Theme.spaceM

        CalendarCategoryIcon {
            Layout.alignment: Qt.AlignTop
            side: 36
            glyph: root.tile.glyph ?? "event"
            tone: root.tile.color ?? VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.tile.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: VeltoColors.text
                font.pointSize: Theme.listTitle.pointSize
                font.weight: Font.DemiBold
                font.family: Theme.titleMedium.family
            }
            Label {
                Layout.fillWidth: true
                text: root.tile.line ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Pill {
                visible: root.tile.tentative ?? false
                text: "Tanggal sementara"
                tone: UiKit.Warn
            }
        }
        KitIcon {
            visible: root.tile.leads ?? false
            glyph: Theme.iconChevron
            tone: VeltoColors.faint
        }
    }
}
