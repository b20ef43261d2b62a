import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The window's toast: one short message at the bottom; a new toast replaces the one shown. A
// failure toast shows the failure's friendly text; a toast with an action stays until it is used
// or dismissed: by its close button, or by Escape while one of its buttons has the keyboard.
//
// Sheets, dialogs and viewers are popups in the window's overlay, above every page; a toast drawn
// in the page would stand under them. So the toast is drawn in that overlay too, above all of them
// (they open at the default stacking of 0). It is no popup: it takes neither the keyboard nor a
// press (one on it reaches what lies beneath; only its action button answers), and a way back
// passes it by. It stands where its host is and shows only while its host can be seen, so the
// toast of a page under another page stays hidden. It floats above the bars along the bottom of
// the page shown (a form's action bar, the navigation bar), never over their buttons, also when
// the page under it changes while it stays; F6 takes the keyboard to its buttons.
Item {
    id: root

    property bool bad: false
    property string message
    property string actionLabel
    property var actionCallback: null
    // A message is up (it shows whenever the host can be seen).
    property bool shown: false

    // The width at the left that the toast keeps clear of (the window's sidebar).
    property real leftInset: 0
    readonly property int standardTime: Theme.motionToast
    readonly property bool showing: root.shown
    // The toast's stacking in the window's overlay: above every sheet, dialog and overlay.
    readonly property real popupZ: 1000
    // Where the host stands in the window (the overlay's coordinates), taken again whenever the
    // host changes size or a toast is shown.
    // The window's overlay, where the sheets and dialogs are drawn.
    readonly property Item overlayItem: root.Overlay.overlay
    property real originX: 0
    property real originY: 0
    // The line the toast stands above: the host's bottom, or the top of a bar along it.
    property real floorY: 0

    // Shows message (with bad: a failure, shown through friendlyError).
    function show(message: var, bad: bool, actionLabel: string, onAction: var) {
        root.shown = false;
        root.bad = bad;
        root.message = bad ? UiKit.friendlyError(message) : String(message);
        root.actionLabel = actionLabel;
        root.actionCallback = onAction === undefined ? null : onAction;
        root.place();
        root.shown = true;
        if (actionLabel.length > 0)
            timer.stop(); // qmllint disable
        else
            timer.restart(); // qmllint disable
    }
    function place() {
        const origin = root.mapToItem(null, 0, 0);
        root.originX = origin.x;
        root.originY = origin.y;
        let floor = origin.y + root.height;
        const left = origin.x + root.leftInset;
        const right = origin.x + root.width;
        const bars = ToastClearance.bars;
        for (let i = 0; i < bars.length; ++i) {
            const item = bars[i] as Item;
            if (!item || !item.visible || item.opacity <= 0 || item.height <= 0 || item.Window.window !== root.Window.window)
                continue;
            const top = item.mapToItem(null, 0, 0);
            // Only a bar that reaches the host's bottom and stands under the toast's column.
            const reachesBottom = top.y + item.height >= origin.y + root.height - Theme.spaceXl;
            const under = top.x < right && top.x + item.width > left;
            if (reachesBottom && under && top.y > origin.y)
                floor = Math.min(floor, top.y);
        }
        root.floorY = floor;
    }
    function hide() {
        root.shown = false;
        timer.stop(); // qmllint disable
    }

    anchors.fill: parent
    onWidthChanged: root.place()
    onHeightChanged: root.place()

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Timer {
        id: timer

        interval: root.standardTime
        onTriggered: root.shown = false
    }
    // The page under a standing toast may change (another screen, its bar shown or hidden).
    Timer {
        interval: 200
        repeat: true
        running: root.shown && root.visible
        onTriggered: root.place()
    }
    Shortcut {
        sequence: "F6"
        enabled: root.shown && root.visible && root.actionLabel.length > 0
        onActivated: action.forceActiveFocus(Qt.ShortcutFocusReason)
    }
    // qmllint enable
    Rectangle {
        id: box

        objectName: "toast"
        // The host's window's overlay (the host alone until it stands in a window).
        parent: root.overlayItem ?? root
        z: root.popupZ
        visible: root.shown && root.visible
        // Centred in the area beside the sidebar, no wider than a sheet.
        width: Math.min(root.width - root.leftInset - 2 * Theme.spaceL, Theme.sizeSheetWidth)
        height: implicitHeight
        x: root.originX + root.leftInset + (root.width - root.leftInset - width) / 2
        y: root.floorY - height - Theme.spaceM
        implicitHeight: row.implicitHeight + Theme.spaceXxlXxxl
        radius: Theme.radiusControl
        color: Theme.snackBar
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.message
        // Escape with the keyboard on one of the toast's buttons dismisses the toast alone; the
        // window's back handling leaves it to the toast (it is no layer).
        readonly property bool answersEscape: true
        Keys.onEscapePressed: event => {
            root.hide();
            event.accepted = true;
        }

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceSM

            KitIcon {
                objectName: "toastIcon"
                glyph: root.bad ? Theme.iconWarning : "check_circle_outline"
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
            KitTextButton {
                id: action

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
            IconToolButton {
                objectName: "toastClose"
                visible: root.actionLabel.length > 0
                glyph: Theme.iconClose
                tooltip: "Tutup"
                iconSize: Theme.sizeIconSmall
                tone: Theme.textOnDarkMuted
                onClicked: root.hide()
            }
        }
    }
}
