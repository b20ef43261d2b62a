import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One option of a choice list: its letter (or a tick) in a badge and its text.
AbstractButton {
    id: root

    required property var option
    property bool multiple: false
    property color selectedFill: VeltoColors.surface
    readonly property bool selected: root.option.selected

    signal tapped

    objectName: "optionTile"
    implicitHeight: Math.max(56, row.implicitHeight + 2 * Theme.spaceM)
    Accessible.role: Accessible.Button
    Accessible.name: "Opsi " + root.option.letter
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    onClicked: root.tapped()
    // Enter answers as Space does, as on the kit's buttons.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusCard
        color: root.selected ? root.selectedFill : VeltoColors.surface
        border.width: root.selected ? 1.6 : 1
        border.color: root.selected ? VeltoColors.text : VeltoColors.line

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionReduced ? 0 : 140
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: Theme.motionReduced ? 0 : 140
            }
        }
    }
    contentItem: RowLayout {
        id: row

        spacing: Theme.spaceM

        Rectangle {
            Layout.leftMargin: Theme.spaceM
            implicitWidth: 30
            implicitHeight: 30
            radius: root.multiple ? 8 : 15
            color: root.selected ? VeltoColors.ink : VeltoColors.paper

            Behavior on color {
                ColorAnimation {
                    duration: Theme.motionReduced ? 0 : 140
                }
            }

            Label {
                anchors.centerIn: parent
                visible: !(root.multiple && root.selected)
                text: root.option.letter
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: root.selected ? AsmStyle.lightInk : VeltoColors.muted
            }
            KitIcon {
                anchors.centerIn: parent
                visible: root.multiple && root.selected
                glyph: "check"
                size: Theme.sizeIconTiny
                tone: AsmStyle.lightInk
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: Theme.spaceM
            text: root.option.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(15, Font.Normal, 0)
            lineHeight: 1.4
            color: VeltoColors.text
        }
    }
}
