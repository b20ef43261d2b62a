import QtQuick
import Velto.Widgets
import Velto.Chat

// "/chat" on the desktop: from 860 pixels of width the list sits on the left beside a
// placeholder; narrower, the list alone.
Item {
    id: root

    // The router's description of this page, handed to the list.
    property var route: ({})

    objectName: "chatSplitPage"

    DesktopSplit {
        anchors.fill: parent
        masterWidth: 380
        placeholderGlyph: "forum"
        placeholderTitle: "Pilih percakapan"
        placeholderMessage: "Atau tekan Ctrl+N untuk chat baru."
        master: ChatScreen {
            route: root.route
        }
    }
}
