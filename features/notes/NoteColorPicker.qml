pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The note colours in one scrolling row: a swatch each, the chosen one ticked.
ListView {
    id: root

    property string selected

    signal picked(string key)

    orientation: ListView.Horizontal
    implicitHeight: 48
    spacing: 4
    clip: true
    model: NoteColors.keys

    delegate: AbstractButton {
        id: swatch

        required property string modelData
        readonly property bool chosen: swatch.modelData === root.selected

        objectName: "noteColour_" + (swatch.modelData === "" ? "none" : swatch.modelData)
        width: 48
        height: 48
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Warna " + NoteColors.name(swatch.modelData)
        Accessible.selectable: true
        Accessible.selected: swatch.chosen
        ToolTip.text: NoteColors.name(swatch.modelData)
        ToolTip.visible: swatch.hovered
        hoverEnabled: true
        onClicked: root.picked(swatch.modelData)

        background: Item {}
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: NoteColors.bg(swatch.modelData)
                border.width: swatch.chosen ? 2 : swatch.modelData === "" ? 1 : (VeltoColors.isDark ? 1.5 : 1)
                border.color: swatch.chosen ? VeltoColors.text : swatch.modelData === "" ? VeltoColors.line : Qt.alpha(NoteColors.dot(swatch.modelData), VeltoColors.isDark ? 0.8 : 0.5)
                Behavior on border.color {
                    ColorAnimation {
                        duration: Theme.motionReduced ? 0 : 140
                    }
                }

                KitIcon {
                    anchors.centerIn: parent
                    visible: swatch.chosen || swatch.modelData === ""
                    glyph: swatch.chosen ? Theme.iconCheck : "format_color_reset"
                    size: swatch.chosen ? 18 : 16
                    tone: swatch.chosen ? VeltoColors.text : VeltoColors.muted
                }
            }
        }
    }
}
