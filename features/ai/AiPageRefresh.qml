import QtQml
import QtQuick
import Velto.Widgets

// qmllint disable

// Pull-to-refresh over an AI page's list: letting go far enough down reloads the page's state,
// and the ring turns until that state has answered. The state has reload() and a changed signal
// that it sends when a load has been handled.
PullToRefresh {
    id: root

    required property QtObject source
    // A pull asked for a load that has not answered yet.
    property bool waiting: false

    running: root.waiting
    onTriggered: {
        root.waiting = true;
        root.source.reload();
    }

    Connections {
        function onChanged() {
            root.waiting = false;
        }

        target: root.source
    }
}
