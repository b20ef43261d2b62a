import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the rule's map here.
// qmllint disable

// The kit's text prompt: one line or a paragraph. "Batal", Escape or a tap outside answer
// nothing; the confirm button (and Enter on one line) answers the trimmed text, unless it is
// required and empty or shorter than minLength, which keeps the dialog open with the reason
// under the field. Opened with open() it answers through answered(); with ask() it also hands
// a confirmed answer to the callback given there.
Dialog {
    id: root

    // A caption above the field, a muted note under it, the field's placeholder.
    property string label
    property string helper
    property string hint
    // The field's text when the dialog opens.
    property string initial
    property int minLength: 0
    property bool required: false
    // A paragraph field instead of one line (Enter then breaks the line); maxLines sets how
    // tall it grows before it scrolls.
    property bool multiline: false
    property int maxLines: 6
    property string okLabel: "Simpan"
    // The reason the answer was not taken, shown under the field.
    property string error
    property bool answeredOnce: false
    property bool selectInitial: false
    property var onAnswer: null

    // The trimmed text, or undefined when the dialog was left without an answer.
    signal answered(var text)

    // Opens the dialog for one question (lines > 1: a paragraph); callback gets the confirmed
    // text, and is not called when the dialog is left without an answer.
    function ask(heading: string, initialText: string, hintText: string, lines: int, callback: var) {
        root.title = heading;
        root.initial = initialText;
        root.hint = hintText;
        root.multiline = lines > 1;
        root.maxLines = Math.max(lines, 3);
        root.onAnswer = callback;
        root.selectInitial = true;
        root.open();
    }

    // Takes the field's text by the prompt's rule; closes with it or shows why not.
    function confirm() {
        const outcome = UiKit.promptConfirm(root.multiline ? area.text : line.text, root.required, root.minLength);
        root.error = outcome["error"];
        if (!outcome["accepted"])
            return;
        const callback = root.onAnswer;
        root.onAnswer = null;
        root.answeredOnce = true;
        root.close();
        root.answered(outcome["text"]);
        if (callback)
            callback(outcome["text"]);
    }

    objectName: "promptDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.error = "";
        root.answeredOnce = false;
        line.text = root.initial;
        area.text = root.initial;
        const field = root.multiline ? area : line;
        if (root.selectInitial)
            field.selectAll();
        field.forceActiveFocus();
    }
    onClosed: {
        root.selectInitial = false;
        if (root.answeredOnce)
            return;
        root.onAnswer = null;
        root.answered(undefined);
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
    contentItem: ColumnLayout {
        spacing: Theme.spaceXsS

        Label {
            visible: root.label.length > 0
            text: root.label
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.floatingLabel
        }
        TextField {
            id: line

            objectName: "promptField"
            visible: !root.multiline
            Layout.fillWidth: true
            color: VeltoColors.text
            placeholderText: root.hint
            placeholderTextColor: VeltoColors.faint
            selectByMouse: true
            Accessible.name: root.label.length > 0 ? root.label : root.title
            onAccepted: root.confirm()
        }
        FieldScrollView {
            id: areaScroll

            readonly property real lineHeight: area.font.pixelSize * 1.6

            visible: root.multiline
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(3 * areaScroll.lineHeight, Math.min(area.implicitHeight, root.maxLines * areaScroll.lineHeight)) + Theme.spaceXxl
            contentWidth: availableWidth

            TextArea {
                id: area

                objectName: "promptArea"
                color: VeltoColors.text
                placeholderText: root.hint
                placeholderTextColor: VeltoColors.faint
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                Accessible.name: root.label.length > 0 ? root.label : root.title
            }
        }
        Label {
            visible: root.helper.length > 0
            Layout.fillWidth: true
            text: root.helper
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            color: VeltoColors.muted
            font: Theme.helper
        }
        Label {
            objectName: "promptError"
            visible: root.error.length > 0
            Layout.fillWidth: true
            text: root.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.bad
            font: Theme.errorText
        }
    }
    footer: DialogFooter {
        cancelLabel: "Batal"
        confirmLabel: root.okLabel
        cancelName: "promptCancel"
        confirmName: "promptOk"
        confirmCloses: false
        onConfirmClicked: root.confirm()
        onRejected: root.close()
    }
}
