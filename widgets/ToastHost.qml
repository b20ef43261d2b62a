import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The window's toast: one short message at the bottom; a new toast replaces the one shown. A
// failure toast shows the failure's friendly text; a toast with an action stays until used.
Item {
    id: root

    property bool bad: false
    property string message
    property string actionLabel
    property var actionCallback: null

    // The width at the left that the toast keeps clear of (the window's sidebar).
    property real leftInset: 0
    readonly property int standardTime: Theme.motionToast
    readonly property bool showing: box.visible

    // Shows message (with bad: a failure, shown through friendlyError).
    function show(message: var, bad: bool, actionLabel: string, onAction: var) {
        box.visible = false;
        root.bad = bad;
        root.message = bad ? UiKit.friendlyError(message) : String(message);
        root.actionLabel = actionLabel;
        root.actionCallback = onAction === undefined ? null : onAction;
        box.visible = true;
        if (actionLabel.length > 0)
            timer.stop(); // qmllint disable
        else
            timer.restart(); // qmllint disable
    }
    function hide() {
        box.visible = false;
        timer.stop(); // qmllint disable
    }

    anchors.fill: parent
    z: 1000

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Timer {
        id: timer

        interval: root.standardTime
        onTriggered: box.visible = false
    }
    // qmllint enable
    Rectangle {
        id: box

        objectName: "toast"
        visible: false
        // Centred in the area beside the sidebar, no wider than a sheet.
        x: root.leftInset + (root.width - root.leftInset - width) / 2
        width: Math.min(root.width - root.leftInset - 2 * Theme.spaceL, Theme.sizeSheetWidth)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceM
        implicitHeight: row.implicitHeight + Theme.spaceXxlXxxl
        radius: Theme.radiusControl
        color: Theme.snackBar
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.message

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceSM

            KitIcon {
                objectName: "toastIcon"
                glyph: root.bad ? Theme.iconWarning : Theme.iconSuccess
                size: 18
                tone: root.bad ? Theme.warningOnDark : Theme.successOnDark
            }
            Label {
                objectName: "toastText"
                Layout.fillWidth: true
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoTheme.lightInk
                font: Theme.snack
            }
            Button {
                objectName: "toastAction"
                visible: root.actionLabel.length > 0
                flat: true
                text: root.actionLabel
                palette.buttonText: Theme.snackAction
                // The Material style draws a flat button's text in its foreground, the window's
                // text colour, which does not show on the toast's dark ground.
                Material.foreground: Theme.snackAction
                onClicked: {
                    root.hide();
                    if (root.actionCallback)
                        root.actionCallback(); // qmllint disable
                }
            }
        }
    }
}
