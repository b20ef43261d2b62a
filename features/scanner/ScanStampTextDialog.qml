import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The words of a free-text stamp or a watermark: "Tempel" answers them trimmed, anything else
// answers nothing.
Dialog {
    id: root

    property string kind
    property bool stuck: false

    signal answered(string kind, string text)

    function ask(kind: string, initial: string) {
        root.kind = kind;
        field.text = initial;
        root.open();
    }

    objectName: "scanStampTextDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: root.kind === "watermark" ? "Teks watermark" : "Teks cap"
    onAboutToShow: root.stuck = false
    onOpened: field.forceActiveFocus()
    onClosed: {
        if (root.stuck)
            root.answered(root.kind, field.text.trim());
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
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: TextField {
        id: field

        objectName: "scanStampText"
        inputMethodHints: Qt.ImhUppercaseOnly
        onAccepted: {
            root.stuck = true;
            root.close();
        }
    }
    footer: RowLayout {
        spacing: Theme.spaceS

        Item {
            Layout.fillWidth: true
        }
        KitButton {
            objectName: "scanStampCancel"
            Layout.bottomMargin: Theme.spaceL
            text: "Batal"
            onClicked: root.close()
        }
        KitButton {
            objectName: "scanStampStick"
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            fill: VeltoColors.text
            ink: VeltoColors.paper
            text: "Tempel"
            onClicked: {
                root.stuck = true;
                root.close();
            }
        }
    }
}
