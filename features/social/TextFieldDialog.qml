import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A dialog with one text field: the caption to edit, or the reason sent with a take-down.
// accepted(text) only for the confirm button.
Dialog {
    id: root

    property string confirmLabel
    property string label
    property string hint
    property bool destructive: false
    property int maxLength: 2200
    property alias value: field.text
    property bool confirmed: false

    signal answered(bool confirmed, string text)

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    onAboutToShow: {
        root.confirmed = false;
        field.forceActiveFocus();
    }
    onClosed: root.answered(root.confirmed, field.text)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: Column {
        spacing: Theme.spaceXs

        Label {
            visible: root.label.length > 0
            text: root.label
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.fieldLabel
        }
        TextArea {
            id: field

            objectName: "dialogField"
            width: parent.width
            placeholderText: root.hint
            wrapMode: TextArea.Wrap
            color: VeltoColors.text
            placeholderTextColor: VeltoColors.faint
            Accessible.name: root.label.length > 0 ? root.label : root.hint
            onTextChanged: {
                if (field.length > root.maxLength)
                    field.remove(root.maxLength, field.length);
            }
        }
    }
    footer: DialogFooter {
        confirmLabel: root.confirmLabel
        destructive: root.destructive
        cancelName: "dialogCancel"
        confirmName: "dialogConfirm"
        onConfirmClicked: root.confirmed = true
    }
}
