import QtQuick
import Velto.Widgets
import Velto.Chat

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// "/chat/<id>": from 860 pixels of width the list stays on the left beside the conversation,
// and moving to another conversation keeps this page and its list; narrower, the conversation
// alone.
Item {
    id: root

    // The router's description of this page; a new conversation of the same area arrives here.
    property var route: ({})

    objectName: "chatConversationSplit"

    // Seen again after a page pushed over it (the router's page tells its view).
    function shownAgain() {
        if (pane.item)
            pane.item.shownAgain();
    }

    DesktopSplit {
        anchors.fill: parent
        masterWidth: 380
        master: ChatScreen {
            route: root.route
        }
        detail: Loader {
            id: pane

            // One screen per conversation: another id gets a fresh state.
            property string conversationId: root.route.args?.id ?? ""

            onConversationIdChanged: {
                pane.sourceComponent = null;
                pane.sourceComponent = screen;
            }
            sourceComponent: screen

            Component {
                id: screen

                ConversationScreen {
                    route: root.route
                }
            }
        }
    }
}
