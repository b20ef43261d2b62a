import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The one-field text dialog of the recorder: "Simpan" answers the text as typed, "Batal" or a
// tap outside answers nothing. With one line Enter saves; with more it breaks the line.
Dialog {
    id: root

    property string initial
    property string hint
    property int maxLines: 1
    property bool saved: false
    // What the answer is for, set by the page that asks.
    property var onAnswer: null

    signal answered(string text)

    // Opens the dialog for one question; callback gets the typed text.
    function ask(heading: string, initialText: string, hintText: string, lines: int, callback: var) {
        root.title = heading;
        root.initial = initialText;
        root.hint = hintText;
        root.maxLines = lines;
        root.onAnswer = callback;
        root.open();
    }

    objectName: "promptDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.saved = false;
        field.text = root.initial;
        field.selectAll();
        field.forceActiveFocus();
    }
    onClosed: {
        if (!root.saved)
            return;
        const callback = root.onAnswer;
        root.onAnswer = null;
        root.answered(field.text);
        if (callback)
            callback(field.text);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "promptTitle"
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ScrollView {
        implicitHeight: Math.min(field.implicitHeight, Theme.sizeHero * 2)

        TextArea {
            id: field

            objectName: "promptField"
            placeholderText: root.hint
            wrapMode: TextEdit.Wrap
            color: VeltoColors.text
            Accessible.name: root.title
            Keys.onReturnPressed: event => {
                if (root.maxLines > 1) {
                    event.accepted = false;
                    return;
                }
                root.saved = true;
                root.close();
            }
            Keys.onEnterPressed: event => {
                if (root.maxLines > 1) {
                    event.accepted = false;
                    return;
                }
                root.saved = true;
                root.close();
            }
        }
    }
    footer: DialogFooter {
        cancelLabel: "Batal"
        confirmLabel: "Simpan"
        cancelName: "promptCancel"
        confirmName: "promptSave"
        onConfirmClicked: root.saved = true
    }
}
