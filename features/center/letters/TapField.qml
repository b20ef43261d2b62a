import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A field filled by picking: the label above, the value or the placeholder, and the icon or,
// with a value and a clear action, a cross.
Column {
    id: root

    property string label
    property string value
    property string icon
    property string placeholder: "Pilih"
    property string hint
    property bool clearable: false
    property bool tappable: true

    signal tapped
    signal cleared

    spacing: Theme.spaceXxs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    ItemDelegate {
        id: control

        objectName: "tapField_" + root.label
        width: parent.width
        enabled: root.tappable
        Accessible.name: root.label
        Accessible.description: root.value.length > 0 ? root.value : root.placeholder
        // Return and Enter open the picker as Space does.
        Keys.onReturnPressed: event => UiKit.pressFromKeys(control, event)
        Keys.onEnterPressed: event => UiKit.pressFromKeys(control, event)
        onClicked: root.tapped()

        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: control.visualFocus ? Theme.sizeFocusRing : 1
            border.color: control.visualFocus ? Theme.focusRing : VeltoColors.line
        }
        contentItem: RowLayout {
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: root.value.length > 0 ? root.value : root.placeholder
                textFormat: Text.PlainText
                // One size either way; only a value is set in the heavier weight.
                font.family: Theme.labelLarge.family
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: root.value.length > 0 ? Font.DemiBold : Font.Normal
                color: root.value.length > 0 ? VeltoColors.text : VeltoColors.muted
                elide: Text.ElideRight
            }
            RoundIconButton {
                // No taller than the icon it stands in for, so that the field keeps its height.
                Layout.preferredWidth: Theme.sizeIcon + Theme.spaceS
                Layout.preferredHeight: Theme.sizeIcon + Theme.spaceS
                visible: root.value.length > 0 && root.clearable
                glyph: Theme.iconClose
                iconSize: Theme.sizeIconSmall
                fill: Theme.transparent
                tooltip: "Kosongkan " + root.label
                Accessible.name: "Kosongkan " + root.label
                onClicked: root.cleared()
            }
            CenterIcon {
                visible: !(root.value.length > 0 && root.clearable)
                name: root.icon
                size: Theme.sizeIcon
                tone: root.value.length > 0 ? VeltoColors.text : VeltoColors.muted
                Accessible.ignored: true
            }
        }
    }
    Label {
        visible: root.hint.length > 0
        width: parent.width
        text: root.hint
        textFormat: Text.PlainText
        font: Theme.helper
        color: VeltoColors.muted
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
}
