import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and dialog-button attached types, Qt enums and
// easing groups, nor deferred contents.
// qmllint disable

// A short name for a document of a type that may exist several times. answered carries the
// trimmed text ("" when it was cancelled or dismissed).
Dialog {
    id: root

    property string answer: ""

    signal answered(string text)

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.answer = "";
        field.text = "";
    }
    onOpened: field.forceActiveFocus()
    onClosed: root.answered(root.answer)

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

        KitTextField {
            id: field

            objectName: "askTextField"
            Layout.fillWidth: true
            // The dialog's title names the field already.
            hint: "Mis. SKA Ahli Arsiparis 2025"
            Accessible.name: root.title
            maximumLength: 80
            onAccepted: {
                root.answer = field.text.trim();
                root.close();
            }
        }
        Label {
            Layout.alignment: Qt.AlignRight
            text: field.length + "/80"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
    }
    footer: DialogFooter {
        confirmLabel: "Lanjut"
        confirmCloses: false
        onConfirmClicked: {
            root.answer = field.text.trim();
            root.close();
        }
    }
}
