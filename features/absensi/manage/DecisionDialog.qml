import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// Approving or rejecting an exception: what the decision does, and a note (required, five
// characters at least, for a rejection).
Dialog {
    id: root

    property int index: -1
    property string decision
    // ReviewTabState.decision()
    property var texts: ({})
    property bool confirmed: false

    signal answered(int index, string decision, string note)

    // Opens for a record's decision with its texts.
    function ask(index: int, decision: string, texts: var) {
        root.index = index;
        root.decision = decision;
        root.texts = texts;
        note.text = "";
        root.open();
        if (texts.reject === true)
            note.forceActiveFocus();
    }

    objectName: "decisionDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: root.texts.title ?? ""
    onAboutToShow: root.confirmed = false
    onClosed: {
        if (root.confirmed)
            root.answered(root.index, root.decision, note.text);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "decisionTitle"
        padding: Theme.spaceXxl
        bottomPadding: 0
        text: root.title
        textFormat: Text.PlainText
        font: Theme.dialogTitle
        color: VeltoColors.text
        wrapMode: Text.Wrap
    }
    contentItem: ColumnLayout { // qmllint disable
        spacing: Theme.spaceM

        Label {
            objectName: "decisionMessage"
            Layout.fillWidth: true
            text: root.texts.message ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: root.texts.noteLabel ?? ""
            textFormat: Text.PlainText
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        TextArea {
            id: note

            objectName: "decisionNote"
            // Tab and Shift+Tab move on, as from a line field: the text holds no tab characters.
            Keys.onTabPressed: event => {
                event.accepted = true;
                note.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); // qmllint disable
            }
            Keys.onBacktabPressed: event => {
                event.accepted = true;
                note.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); // qmllint disable
            }
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.sizeField
            placeholderText: root.texts.hint ?? ""
            wrapMode: TextEdit.Wrap
            Accessible.name: root.texts.noteLabel ?? ""
            // At most 255 characters, as a line field would cut them.
            onTextChanged: {
                if (note.length > 255)
                    note.remove(255, note.length);
            }
        }
        Label {
            Layout.alignment: Qt.AlignRight // qmllint disable
            text: note.length + "/255"
            textFormat: Text.PlainText
            font: Theme.helper
            color: VeltoColors.muted
        }
    }
    footer: DialogButtonBox {
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceL
        background: null

        KitTextButton {
            objectName: "decisionCancel"
            flat: true
            text: "Batal"
            palette.buttonText: VeltoColors.muted
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
        }
        Button {
            id: confirmButton

            objectName: "decisionConfirm"
            text: root.texts.confirm ?? ""
            enabled: ManageKit.noteAccepted(root.decision, note.text)
            background: Rectangle {
                implicitHeight: 44
                radius: Theme.radiusControl
                opacity: confirmButton.enabled ? 1 : 0.38
                color: root.texts.reject === true ? VeltoColors.bad : Theme.primary
            }
            contentItem: Label {
                leftPadding: Theme.spaceL
                rightPadding: Theme.spaceL
                text: confirmButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: root.texts.reject === true ? Theme.textOnError : Theme.textOnPrimary
                font: Theme.filledButton
            }
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable
            onClicked: root.confirmed = true
        }
    }
}
