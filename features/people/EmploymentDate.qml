import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A read-only date field of the employment form: the date in Indonesian, a calendar mark, and
// the picker on a tap.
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
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.ink3
    }
    Button {
        Layout.fillWidth: true
        Accessible.name: root.label
        text: root.value.length > 0 ? UiKit.formatDate(root.value) : ""
        onClicked: root.pick()

        contentItem: RowLayout {
            Label {
                Layout.fillWidth: true
                text: root.value.length > 0 ? UiKit.formatDate(root.value) : root.label
                textFormat: Text.PlainText
                font: Theme.bodyLarge
                color: root.enabled && root.value.length > 0 ? VeltoColors.text : VeltoColors.faint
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
