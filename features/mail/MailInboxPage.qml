import QtQuick
import Velto.Mail
import Velto.Widgets

// "/mail": from 860 pixels of width the inbox sits on the left beside a placeholder; narrower,
// the inbox alone.
Item {
    id: root

    // The router's description of this page.
    property var route: ({})

    objectName: "mailInboxPage"

    DesktopSplit {
        anchors.fill: parent
        masterWidth: 380
        placeholderGlyph: "mail"
        placeholderTitle: "Pilih email"
        master: MailInboxScreen {
            args: root.route.args ?? ({})
        }
    }
}
