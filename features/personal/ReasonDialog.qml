import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and dialog-button attached types, Qt enums and
// easing groups, nor deferred contents.
// qmllint disable

// HR's reason for an audited action: 5 to 300 characters. answered carries the trimmed reason,
// or "" when the dialog was cancelled or dismissed.
Dialog {
    id: root

    property string hint
    property string confirmLabel: "Lanjut"
    property string reason: ""

    signal answered(string reason)

    // Opens the dialog for one action.
    function ask(title: string, hint: string, confirmLabel: string) {
        root.title = title;
        root.hint = hint;
        root.confirmLabel = confirmLabel.length > 0 ? confirmLabel : "Lanjut";
        root.reason = "";
        field.text = "";
        root.open();
    }

    objectName: "reasonDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: field.forceActiveFocus()
    onClosed: root.answered(root.reason)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

        KitScrollingTextArea {
            id: field

            objectName: "reasonField"
            Layout.fillWidth: true
            label: root.hint
            lines: 1
            maxLines: 3
            onTextChanged: {
                if (field.length > 300)
                    field.field.remove(300, field.length);
            }
        }
        Label {
            Layout.alignment: Qt.AlignRight
            text: field.length + "/300"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
    }
    // The kit's footer: "Batal" quiet, the confirm filled; the confirm sets the reason first.
    footer: DialogFooter {
        confirmLabel: root.confirmLabel
        confirmName: "reasonConfirm"
        confirmEnabled: field.text.trim().length >= 5
        confirmCloses: false
        onConfirmClicked: {
            root.reason = field.text.trim();
            root.close();
        }
    }
}
