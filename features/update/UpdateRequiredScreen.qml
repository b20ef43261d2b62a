import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Update

// The Qt 6.4 linter resolves no Qt enums.
// qmllint disable

// The blocking screen of a mandatory update, over the whole window: nothing beneath it can be
// reached and it cannot be left.
Rectangle {
    id: root

    property var info: ({})

    objectName: "updateRequiredScreen"
    anchors.fill: parent
    z: 1000
    color: VeltoColors.paper
    focus: true
    // The back keys and clicks stop here; Tab still moves the focus, so that the keyboard reaches
    // the update button.
    Keys.onPressed: event => event.accepted = event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
    Component.onCompleted: root.forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, panel.implicitHeight + 2 * Theme.spaceXxl)
        clip: true

        UpdatePanel {
            id: panel

            width: Math.min(560, parent.width - 2 * Theme.spaceXl)
            x: (parent.width - width) / 2
            y: Math.max(Theme.spaceXxl, (parent.height - implicitHeight) / 2)
            info: root.info
            mandatory: true
            notesHeight: Math.max(80, root.height - 460)
        }
    }
}
