import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One choice of the signing screen: a radio mark, its label and its body, selectable.
ItemDelegate {
    id: root

    property bool selected: false
    property string label
    // The stamp a stamp tile stands for (empty for other choices).
    property string stampId
    property font labelFont: Theme.titleMediumBold
    // A body that draws the label itself (beside a picture) hides this one.
    property bool labelShown: true
    default property alias body: holder.data

    Accessible.role: Accessible.RadioButton
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    padding: Theme.spaceM
    // Return and Enter choose it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: root.selected ? Theme.sizeOutlineStrong : 1
        border.color: root.selected ? VeltoColors.text : VeltoColors.line

        Behavior on border.width {
            NumberAnimation {
                duration: Theme.motionFast
            }
        }
    }
    contentItem: RowLayout { // qmllint disable
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            glyph: root.selected ? "radio_button_checked" : "radio_button_unchecked"
            tone: root.selected ? VeltoColors.text : VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                visible: root.labelShown
                text: root.label
                textFormat: Text.PlainText
                font: root.labelFont
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Item {
                id: holder

                Layout.fillWidth: true
                implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
            }
        }
    }
}
