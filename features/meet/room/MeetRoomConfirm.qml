import QtQuick
import QtQuick.Controls
import Velto.Meet
import Velto.Widgets

// A question asked inside the room, drawn in the room's dark colours whatever the app's mode:
// answered(true) only when the confirm button was pressed; any other way of closing answers false.
Dialog {
    id: root

    property string confirmLabel
    property string cancelLabel: "Batal"
    property string message
    property bool destructive: false
    property bool confirmed: false

    signal answered(bool confirmed)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: MeetRoomScrim {}
    onAboutToShow: root.confirmed = false
    onClosed: root.answered(root.confirmed)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
        border.color: Qt.alpha(MeetRoomColors.ink, 0.10)
    }
    header: Label {
        objectName: "confirmTitle"
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: MeetText.roomText
        font: Theme.dialogTitle
    }
    contentItem: Label {
        objectName: "confirmMessage"
        visible: root.message.length > 0
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Qt.alpha(MeetText.roomText, 0.8)
        font: Theme.bodyMedium
        lineHeight: 1.45
    }
    footer: DialogButtonBox {
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceL
        background: null

        KitTextButton {
            objectName: "confirmCancel"
            flat: true
            text: root.cancelLabel
            contentItem: Label {
                text: root.cancelLabel
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: MeetText.roomAccent
                font: Theme.filledButton
            }
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
        }
        Button {
            objectName: "confirmOk"
            text: root.confirmLabel
            background: Rectangle {
                implicitHeight: 44
                radius: Theme.radiusControl
                color: root.destructive ? MeetRoomColors.deny : MeetText.roomAccent
            }
            contentItem: Label {
                leftPadding: Theme.spaceL
                rightPadding: Theme.spaceL
                text: root.confirmLabel
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: MeetText.roomBackground
                font: Theme.filledButton
            }
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable
            onClicked: root.confirmed = true
        }
    }
}
