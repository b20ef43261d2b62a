import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// Asks for the password of a locked PDF: "Buka" (or Enter) gives the text as typed when it is not
// empty, "Batal" and any other way out give nothing. The text leaves the field when it closes.
Dialog {
    id: root

    property string fileName
    property bool retry: false
    property bool shown: false
    property bool answeredOnce: false

    // The password, or undefined when cancelled.
    signal answered(var password)

    function ask(name: string, retry: bool) {
        root.fileName = name;
        root.retry = retry;
        root.open();
    }
    function confirm() {
        if (field.text.length === 0)
            return;
        const text = field.text;
        root.answeredOnce = true;
        root.close();
        root.answered(text);
    }

    objectName: "pdfPasswordDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    // Centred in the window, so the window measures it: the item it is declared in may be wider.
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.answeredOnce = false;
        root.shown = false;
        field.text = "";
    }
    onOpened: field.forceActiveFocus()
    onClosed: {
        field.text = "";
        if (!root.answeredOnce)
            root.answered(undefined);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: RowLayout {
        spacing: Theme.spaceM

        Item {
            implicitWidth: Theme.spaceL
        }
        KitIcon {
            Layout.topMargin: Theme.spaceXl
            glyph: Theme.iconLock
            tone: VeltoColors.text
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceXl
            text: "PDF dilindungi kata sandi"
            font: Theme.titleMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
    }
    contentItem: ColumnLayout {
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: root.fileName
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitTextField {
                id: field

                objectName: "pdfPasswordField"
                Layout.fillWidth: true
                label: "Kata sandi"
                color: VeltoColors.text
                echoMode: root.shown ? TextInput.Normal : TextInput.Password
                passwordCharacter: "•"
                onAccepted: root.confirm()
            }
            IconToolButton {
                glyph: root.shown ? Theme.iconHidden : Theme.iconVisible
                tooltip: root.shown ? "Sembunyikan" : "Tampilkan"
                onClicked: root.shown = !root.shown
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "pdfPasswordRetry"
            Layout.fillWidth: true
            visible: root.retry
            text: "Kata sandi salah. Coba lagi."
            font: Theme.bodySmall
            color: VeltoColors.bad
        }
    }
    footer: DialogFooter {
        confirmLabel: "Buka"
        confirmName: "pdfPasswordOpen"
        confirmCloses: false
        onConfirmClicked: root.confirm()
        onRejected: root.close()
    }
}
