pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The row of source chips under the field, and the thin progress line while a query runs.
Column {
    id: root

    required property SearchScreenState screenState

    ChipRow {
        id: chips

        objectName: "searchChips"
        width: root.width
        height: Theme.sizeChip + Theme.spaceS
        // A list to a screen reader, with its own place: chips scrolled out of sight (once
        // answers have brought many sources) lie outside it and are not offered where they
        // cannot be pressed.
        Accessible.role: Accessible.List
        Accessible.name: "Saring hasil"
        model: root.screenState.chips

        delegate: AbstractButton {
            id: chip

            required property var modelData

            readonly property bool chosen: root.screenState.filter === chip.modelData.type

            objectName: "chip_" + chip.modelData.type
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            implicitHeight: Theme.sizeChip
            implicitWidth: content.implicitWidth + 2 * Theme.spaceM
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: chip.modelData.label
            Accessible.checkable: true
            Accessible.checked: chip.chosen
            onClicked: root.screenState.chooseFilter(chip.modelData.type)

            background: Rectangle {
                radius: Theme.radiusPill
                color: chip.chosen ? VeltoColors.text : (chip.hovered ? Theme.hover : VeltoColors.surface)
                border.width: chip.chosen ? 0 : 1
                border.color: VeltoColors.line
            }
            contentItem: Row {
                id: content

                spacing: Theme.spaceXsS
                leftPadding: Theme.spaceM

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: chip.modelData.glyph.length > 0
                    glyph: chip.modelData.glyph
                    size: Theme.sizeIconTiny
                    tone: chip.chosen ? VeltoColors.paper : chip.modelData.color
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.chip
                    color: chip.chosen ? VeltoColors.paper : VeltoColors.text
                }
            }
        }
    }
    Item {
        width: root.width
        height: Theme.sizeOutlineStrong

        ProgressBar {
            objectName: "searchProgress"
            anchors.fill: parent
            visible: root.screenState.loading
            indeterminate: true
        }
    }
}
