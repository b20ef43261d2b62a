import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A dialog of the assessment pages: a title, a text, a quiet action (none when its label is
// empty) and a filled one; answered(true) only for the filled one, quietChosen for the other.
Dialog {
    id: root

    property string message
    property string quietLabel
    property string filledLabel
    property bool confirmed: false
    // The quiet action closed it (not a dismissal).
    property bool quietChosen: false

    signal answered(bool confirmed)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        root.confirmed = false;
        root.quietChosen = false;
    }
    onClosed: root.answered(root.confirmed)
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
    contentItem: Label {
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.bodyMedium
        lineHeight: 1.45
    }
    footer: Item {
        implicitHeight: buttons.implicitHeight + 2 * Theme.spaceL

        Row {
            id: buttons

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS

            TextLinkButton {
                objectName: "dialogQuiet"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.quietLabel.length > 0
                text: root.quietLabel
                onClicked: {
                    root.quietChosen = true;
                    root.close();
                }
            }
            KitButton {
                objectName: "dialogFilled"
                text: root.filledLabel
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: {
                    root.confirmed = true;
                    root.close();
                }
            }
        }
    }
}
