import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A read-only date field of the employment form: the date in Indonesian, a calendar mark, and
// the picker on a tap. Without a date its name sits inside the box; with one it stands above.
ColumnLayout {
    id: root

    property string label
    property string value
    property string note
    property string error

    signal pick

    Layout.fillWidth: true
    spacing: Theme.spaceXxs

    Label {
        visible: root.value.length > 0
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.ink3
    }
    Button {
        id: box

        Layout.fillWidth: true
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        Accessible.name: root.label
        text: root.value.length > 0 ? UiKit.formatDate(root.value) : ""
        onClicked: root.pick()

        background: Rectangle {
            implicitHeight: Theme.sizeField
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: box.visualFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
            border.color: !root.enabled ? VeltoColors.lineSoft : VeltoColors.line
        }

        contentItem: RowLayout {
            Label {
                Layout.fillWidth: true
                text: root.value.length > 0 ? UiKit.formatDate(root.value) : root.label
                textFormat: Text.PlainText
                font: root.value.length > 0 ? Theme.bodyLarge : Theme.fieldLabel
                color: !root.enabled ? VeltoColors.faint : root.value.length > 0 ? VeltoColors.text : VeltoColors.muted
            }
            KitIcon {
                glyph: "calendar_today"
                tone: VeltoColors.ink3
            }
        }
    }
    FieldNote {
        visible: root.note.length > 0 || root.error.length > 0
        text: root.error.length > 0 ? root.error : root.note
        failed: root.error.length > 0
    }
}
