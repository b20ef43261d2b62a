import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A status chip of the team's day: its number over its label in its tone; filled when selected.
AbstractButton {
    id: root

    // {key, label, tone, count, selected}
    required property var chip
    readonly property color tone: root.chip.tone === "text" ? VeltoColors.text : VeltoColors[root.chip.tone]

    objectName: "chip_" + root.chip.key
    implicitHeight: column.implicitHeight + 2 * Theme.spaceS
    text: root.chip.label
    Accessible.name: root.chip.label + ": " + root.chip.count
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: root.chip.selected
    Accessible.selected: root.chip.selected
    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    contentItem: ColumnLayout { // qmllint disable
        id: column

        spacing: 0

        Label {
            objectName: "chipCount"
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            text: String(root.chip.count)
            textFormat: Text.PlainText
            font: Theme.sans(18, Font.ExtraBold, 0)
            color: root.tone
        }
        Label {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            text: root.chip.label
            textFormat: Text.PlainText
            font: Theme.micro
            color: root.chip.selected ? root.tone : VeltoColors.muted
        }
    }
    background: Item {
        // A chip lying on the surface casts a soft shadow; the selected one is tinted instead.
        Rectangle {
            visible: !root.chip.selected
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: Theme.radiusControl
            color: Theme.shadowSoft
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusControl
            color: root.chip.selected ? Qt.alpha(root.tone, VeltoColors.isDark ? 0.256 : 0.16) : (root.hovered ? VeltoColors.paper2 : VeltoColors.surface)
            border.width: root.chip.selected ? 1.5 : 1
            border.color: root.chip.selected ? root.tone : (VeltoColors.isDark ? VeltoColors.lineSoft : Theme.transparent)

            Behavior on color {
                ColorAnimation {
                    duration: Theme.motionFast
                }
            }
        }
    }
}
