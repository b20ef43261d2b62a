import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// Asks for one line or a paragraph of text: "Batal" or a tap outside gives nothing, the confirm
// button the trimmed text, unless it is required and empty or shorter than the minimum, which
// keeps the dialog open with the reason under the field.
Dialog {
    id: root

    property string helper
    property string initial
    property string label
    property int minLength: 0
    property bool multiline: false
    property string okLabel: "Simpan"
    property bool required: false
    property string error

    // The text, or undefined when cancelled.
    signal answered(var text)

    function confirm() {
        const outcome = CenterUi.promptConfirm(root.multiline ? area.text : line.text, root.required, root.minLength);
        root.error = outcome["error"]; // qmllint disable
        if (outcome["accepted"]) { // qmllint disable
            root.answered(outcome["text"]); // qmllint disable
            root.answeredOnce = true;
            root.close();
        }
    }

    property bool answeredOnce: false

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.error = "";
        root.answeredOnce = false;
        line.text = root.initial;
        area.text = root.initial;
        (root.multiline ? area : line).forceActiveFocus();
    }
    onClosed: {
        if (!root.answeredOnce)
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
    contentItem: ColumnLayout { // qmllint disable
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

            color: VeltoColors.text
            placeholderTextColor: VeltoColors.faint
            objectName: "promptField"
            visible: !root.multiline
            Layout.fillWidth: true
            selectByMouse: true
            Accessible.name: root.label.length > 0 ? root.label : root.title
            onAccepted: root.confirm()
        }
        TextArea {
            id: area

            color: VeltoColors.text
            placeholderTextColor: VeltoColors.faint
            objectName: "promptArea"
            visible: root.multiline
            Layout.fillWidth: true
            Layout.minimumHeight: 3 * area.font.pixelSize * 1.6 + Theme.spaceXxl
            Layout.maximumHeight: 6 * area.font.pixelSize * 1.6 + Theme.spaceXxl
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: root.label.length > 0 ? root.label : root.title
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
            color: VeltoColors.bad
            font: Theme.errorText
        }
    }
    footer: DialogButtonBox {
        Button {
            text: "Batal"
            flat: true
            onClicked: root.close()
        }
        Button {
            objectName: "promptOk"
            text: root.okLabel
            highlighted: true
            onClicked: root.confirm()
        }
    }
}
