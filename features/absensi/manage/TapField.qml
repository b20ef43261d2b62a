import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A labelled box that opens a picker (a project, a day, a time): its value, an icon at its end,
// and the check's message under it.
ColumnLayout {
    id: root

    property string label
    property string value
    property string glyph: "expand_more"
    property string error
    property font valueFont: Theme.bodyLarge

    signal tapped

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    AbstractButton {
        id: box

        objectName: "tapBox"
        Layout.fillWidth: true
        implicitHeight: Theme.sizeField
        Accessible.name: root.label + ": " + root.value
        onClicked: root.tapped()

        // Return and Enter press it as Space does, as they press every button at the desk.
        Keys.onReturnPressed: event => ManageKit.pressFromKeys(box, event)
        Keys.onEnterPressed: event => ManageKit.pressFromKeys(box, event)
        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: box.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
            border.color: root.error.length > 0 ? VeltoColors.bad : box.activeFocus ? VeltoColors.focus : VeltoColors.line
        }
        contentItem: RowLayout {
            spacing: Theme.spaceS

            Label {
                objectName: "tapValue"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceM
                text: root.value
                textFormat: Text.PlainText
                font: root.valueFont
                color: VeltoColors.text
                elide: Text.ElideRight
            }
            KitIcon {
                Layout.rightMargin: Theme.spaceM
                glyph: root.glyph
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
    }
    Label {
        objectName: "fieldError"
        visible: root.error.length > 0
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        font: Theme.errorText
        color: VeltoColors.bad
        wrapMode: Text.Wrap
    }
}
