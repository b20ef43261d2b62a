import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached properties nor Qt's enums here.
// qmllint disable

// "Gabung room": one centred field for a room code, in large spaced capitals, at most 8
// characters. "Gabung" and Enter answer the typed text; "Batal", Escape or a tap outside answer
// nothing. A blank code joins no room, so "Gabung" waits, disabled, for one.
Dialog {
    id: root

    // The typed text, when the person joined; never for a dialog left without an answer.
    signal joined(string text)

    function ask() {
        root.open();
    }
    function join() {
        if (!root.hasCode)
            return;
        const text = field.text;
        root.close();
        root.joined(text);
    }

    readonly property bool hasCode: field.text.trim().length > 0

    objectName: "gameCodeDialog"
    title: "Gabung room"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: field.text = ""
    onOpened: field.forceActiveFocus()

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
        spacing: Theme.spaceXsS

        TextField {
            id: field

            objectName: "gameCodeField"
            Layout.fillWidth: true
            horizontalAlignment: TextInput.AlignHCenter
            font: Theme.gameCode
            color: VeltoColors.text
            maximumLength: 8
            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
            selectByMouse: true
            Accessible.name: "Kode room"
            // Typed letters show as capitals; the answer is upper-cased by the screen.
            onTextEdited: {
                const upper = field.text.toUpperCase();
                if (upper !== field.text) {
                    const at = field.cursorPosition;
                    field.text = upper;
                    field.cursorPosition = at;
                }
            }
            onAccepted: root.join()

            // The hint is drawn here rather than as placeholder text: the style hides a centred
            // field's placeholder while it has the focus, which it has from the opening on.
            Label {
                objectName: "gameCodeHint"
                anchors.fill: parent
                leftPadding: field.leftPadding
                rightPadding: field.rightPadding
                topPadding: field.topPadding
                bottomPadding: field.bottomPadding
                visible: field.length === 0 && field.preeditText.length === 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "KODE"
                textFormat: Text.PlainText
                font: Theme.gameCode
                color: VeltoColors.faint
                Accessible.ignored: true
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Kode room dari ajakan teman"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.helper
        }
    }
    footer: DialogFooter {
        cancelLabel: "Batal"
        confirmLabel: "Gabung"
        cancelName: "gameCodeCancel"
        confirmName: "gameCodeJoin"
        confirmCloses: false
        confirmEnabled: root.hasCode
        onConfirmClicked: root.join()
        onRejected: root.close()
    }
}
