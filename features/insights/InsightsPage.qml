import QtQuick
import Velto.Center

// One Insights page behind the Center session gate: the gate's placeholder until the session is
// there, then the page itself.
Item {
    id: root

    required property string title
    required property Component page

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.title
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: root.page
    }
}
