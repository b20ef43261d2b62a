import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The kit's confirmation dialog, made when it is first asked for.
Loader {
    id: root

    property string title
    property string message
    property string confirmLabel
    property bool destructive: false

    signal answered(bool confirmed)

    function open() {
        root.active = true;
        root.item.open();
    }

    active: false
    sourceComponent: ConfirmDialog {
        parent: Overlay.overlay
        title: root.title
        message: root.message
        confirmLabel: root.confirmLabel
        destructive: root.destructive
        onAnswered: confirmed => root.answered(confirmed)
    }
}
