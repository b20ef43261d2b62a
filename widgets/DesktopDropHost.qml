import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The window-wide target for files around its children: files dragged outside any drop zone show
// the overlay, and dropped there they go to the desktop intake to be shared. Drop zones inside the
// children lie above the target and take their files first.
Item {
    id: root

    // Whether the window takes files at all.
    property bool active: true
    default property alias content: slot.data

    objectName: "desktopDropHost"

    DropArea {
        id: area

        property bool hovering: false

        anchors.fill: parent
        enabled: root.active
        onEntered: drag => area.hovering = drag.hasUrls
        onExited: area.hovering = false
        onDropped: drop => {
            area.hovering = false;
            if (!drop.hasUrls)
                return;
            DesktopLayout.dropFiles(drop.urls);
            drop.acceptProposedAction();
        }
    }
    Item {
        id: slot

        anchors.fill: parent
    }
    Rectangle {
        objectName: "dropOverlay"
        anchors.fill: parent
        visible: root.active && area.hovering
        color: VeltoColors.scrim

        Label {
            anchors.centerIn: parent
            text: "Lepas untuk membuka di Velto Duz"
            textFormat: Text.PlainText
            color: VeltoTheme.lightInk
            font: Theme.titleLarge
        }
    }
}
