pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Office
import Velto.Widgets

// The four priority chips, each with a flag in its colour; the chosen one filled with it.
Flow {
    id: root

    required property TaskEditorScreenState editor

    spacing: Theme.spaceS

    Repeater {
        model: root.editor.priorities

        delegate: AbstractButton {
            id: chip

            required property var modelData

            objectName: "priority_" + chip.modelData.key
            implicitHeight: Theme.sizeChip
            implicitWidth: chipRow.implicitWidth + 2 * Theme.spaceML
            // The chosen chip is the editor's: a press asks for it and the binding shows it. The
            // button's own checked state is what it tells the accessibility tree (a checked set
            // on the attached Accessible alone is overwritten by the button's own).
            checkable: false
            checked: chip.modelData.selected
            Accessible.role: Accessible.RadioButton
            Accessible.name: chip.modelData.label
            onClicked: root.editor.setPriority(chip.modelData.key)

            background: Rectangle {
                radius: height / 2
                color: chip.modelData.selected ? VeltoColors.tint(chip.modelData.color, VeltoColors.isDark ? 0.256 : 0.16) : VeltoColors.surface
                border.width: chip.modelData.selected ? Theme.sizeOutlineStrong : 1
                border.color: chip.modelData.selected ? chip.modelData.color : chip.visualFocus ? Theme.focusRing : VeltoColors.line
            }
            contentItem: Item { // qmllint disable
                implicitWidth: chipRow.implicitWidth
                implicitHeight: chipRow.implicitHeight

                Row {
                    id: chipRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "flag"
                        size: Theme.sizeIconSmall
                        tone: chip.modelData.color
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font: chip.modelData.selected ? Theme.sans(13, Font.ExtraBold, 0) : Theme.chip
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
}
