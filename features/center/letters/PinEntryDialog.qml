import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// Asks for a six-digit PIN: "Batal" gives nothing, "Lanjut" (or Enter) the digits when there are
// exactly six, else the field says so and the dialog stays.
Dialog {
    id: root

    property string text
    property string error
    property bool answeredOnce: false

    // The six digits, or undefined when cancelled.
    signal answered(var pin)

    function ask(title: string, text: string) {
        root.title = title;
        root.text = text;
        root.open();
    }
    function confirm() {
        root.error = LettersUi.pinEntryError(field.text);
        if (root.error.length > 0)
            return;
        const pin = field.text;
        root.answeredOnce = true;
        root.close();
        root.answered(pin);
    }

    objectName: "pinEntryDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.error = "";
        root.answeredOnce = false;
        field.text = "";
        field.forceActiveFocus();
    }
    onOpened: field.forceActiveFocus()
    onClosed: {
        // The digits do not stay behind in the field.
        field.text = "";
        if (!root.answeredOnce)
            root.answered(undefined);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "pinEntryTitle"
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout { // qmllint disable
        // qmllint disable
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        TextField {
            id: field

            objectName: "pinEntryField"
            Layout.fillWidth: true
            horizontalAlignment: TextInput.AlignHCenter
            color: VeltoColors.text
            echoMode: TextInput.Password
            passwordCharacter: "•"
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]{0,6}/
            }
            // 24 points, bold, the dots set wide apart.
            font: Theme.sans(24, Font.Bold, 12)
            Accessible.name: root.title
            onAccepted: root.confirm()
        }
        Label {
            objectName: "pinEntryError"
            visible: root.error.length > 0
            Layout.fillWidth: true
            text: root.error
            textFormat: Text.PlainText
            color: VeltoColors.bad
            font: Theme.errorText
        }
    }
    footer: DialogFooter {
        confirmLabel: "Lanjut"
        confirmName: "pinEntryOk"
        confirmCloses: false
        onConfirmClicked: root.confirm()
    }
}
