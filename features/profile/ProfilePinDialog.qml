import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Atur PIN aplikasi": two hidden six-digit fields; "Simpan" closes it only with a valid PIN.
Dialog {
    id: root

    required property SecurityCardsState state

    signal chosen(string pin)

    title: "Atur PIN aplikasi"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: {
        first.text = "";
        second.text = "";
        problem.text = "";
    }
    // Typing starts in the first field; Enter goes on to the second, and from there saves.
    onOpened: first.forceActiveFocus(Qt.PopupFocusReason)
    // Checks the two fields; closes with the PIN only when it is valid.
    function save() {
        const why = root.state.pinProblem(first.text, second.text);
        if (why.length > 0) {
            problem.text = why;
            return;
        }
        root.chosen(first.text);
        root.close();
    }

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
        spacing: Theme.spaceS

        KitTextField {
            id: first

            objectName: "pinFirst"
            Layout.fillWidth: true
            label: "PIN 6 digit"
            echoMode: TextInput.Password
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData
            onAccepted: second.forceActiveFocus(Qt.TabFocusReason)
        }
        KitTextField {
            id: second

            objectName: "pinSecond"
            Layout.fillWidth: true
            label: "Ulangi PIN"
            echoMode: TextInput.Password
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData
            onAccepted: root.save()
        }
        Label {
            id: problem

            objectName: "pinProblem"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: VeltoColors.bad
            font: Theme.errorText
        }
    }
    footer: DialogFooter {
        confirmLabel: "Simpan"
        cancelName: "pinCancel"
        confirmName: "pinSave"
        // Saving checks the PIN first and keeps the dialog open while it is not valid.
        confirmCloses: false
        onConfirmClicked: root.save()
    }
}
