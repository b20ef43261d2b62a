import QtQuick
import QtQuick.Controls
import Velto.Core

// The buttons of the kit's dialogs: a quiet text button that keeps things as they are and a
// filled one that confirms (in the failure colour when destructive). As a dialog's footer, the
// buttons accept or reject that dialog.
DialogButtonBox {
    id: root

    property string cancelLabel: "Batal"
    property string confirmLabel
    property bool confirmEnabled: true
    property bool destructive: false
    property string cancelName
    property string confirmName
    // False: the confirm button only reports its click; the dialog decides whether to close.
    property bool confirmCloses: true
    // False: a dialog that only informs shows the quiet button alone.
    property bool confirmShown: true
    // The confirm button's fill and label colour (a send confirmed in the success colour).
    property color confirmFill: root.destructive ? VeltoColors.bad : Theme.primary
    property color confirmInk: root.destructive ? Theme.textOnError : Theme.textOnPrimary

    signal confirmClicked

    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    bottomPadding: Theme.spaceL
    background: null

    Button {
        id: cancel

        objectName: root.cancelName
        flat: true
        text: root.cancelLabel
        // The style's ripple is not clipped by the software renderer: the button draws its own
        // hover and press fills.
        background: Rectangle {
            implicitHeight: 44
            radius: Theme.radiusControl
            color: cancel.down ? Theme.pressed : cancel.hovered ? Theme.hover : Theme.transparent
        }
        // The style draws a flat button's label in the accent ink and ignores the palette.
        contentItem: Label {
            text: root.cancelLabel
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: VeltoColors.muted
            font: Theme.textButton
        }
        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
    }
    Button {
        id: ok

        objectName: root.confirmName
        text: root.confirmLabel
        enabled: root.confirmEnabled
        visible: root.confirmShown
        background: Rectangle {
            implicitHeight: 44
            radius: Theme.radiusControl
            // Switched off as the theme's filled button: paper2 with faint ink.
            color: ok.enabled ? root.confirmFill : VeltoColors.paper2

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: !ok.enabled ? Theme.transparent : ok.down ? Theme.fade(Theme.nearBlack, 0.12) : ok.hovered ? Theme.fade(Theme.nearBlack, 0.06) : Theme.transparent
            }
        }
        contentItem: Label {
            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL
            text: root.confirmLabel
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: ok.enabled ? root.confirmInk : Theme.disabledInk
            font: Theme.filledButton
        }
        // A confirm that does not close takes no role of its own: the box lays such a button out
        // after "Batal", where an action role would put it before.
        DialogButtonBox.buttonRole: root.confirmCloses ? DialogButtonBox.AcceptRole : DialogButtonBox.InvalidRole // qmllint disable
        onClicked: root.confirmClicked()
    }
}
