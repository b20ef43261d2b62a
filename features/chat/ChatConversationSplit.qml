import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Chat

// "/chat/<id>": from 860 pixels of width the list stays on the left beside the conversation,
// and moving to another conversation keeps this page and its list; narrower, the conversation
// alone. The conversation screen is not part of this version: its pane shows the shared page
// that says so.
Item {
    id: root

    // The router's description of this page; a new conversation of the same area arrives here.
    property var route: ({})

    objectName: "chatConversationSplit"

    DesktopSplit {
        anchors.fill: parent
        masterWidth: 380
        master: ChatScreen {
            route: root.route
        }
        detail: FeatureUnavailablePage {
            route: root.route
        }
    }
}
