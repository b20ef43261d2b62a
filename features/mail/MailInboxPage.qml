import QtQuick
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the route's members.
// qmllint disable

// The mail area: "/mail" and "/mail/messages/<id>". From 860 pixels of width the inbox sits on
// the left beside the open mail (or a placeholder); narrower, the inbox or the mail alone. One
// page serves both routes, so that opening a mail from the list (the router hands this page the
// new route in place) keeps the list as the user left it: its filter, search, scroll and chips.
// "/mail" with an "id" shows the mail alone as a full page.
Item {
    id: root

    // The router's description of this page; another route of the area arrives here.
    property var route: ({})
    readonly property string location: String(root.route.location ?? "")
    readonly property string messageId: root.route.args?.id ?? ""
    readonly property bool alone: root.messageId !== "" && !root.location.startsWith("/mail/messages/")
    // The inbox's filter and mailbox, as the route that built the page gave them.
    readonly property var firstArgs: root.route.args ?? ({})

    objectName: "mailInboxPage"

    Loader {
        anchors.fill: parent
        sourceComponent: root.alone ? aloneView : splitView
    }
    Component {
        id: aloneView

        MailMessageScreen {
            messageId: root.messageId
        }
    }
    Component {
        id: splitView

        DesktopSplit {
            id: split

            masterWidth: 380
            placeholderGlyph: "mail"
            placeholderTitle: root.location.startsWith("/mail/messages/") ? "Pilih item di sebelah kiri" : "Pilih email"
            detail: root.messageId !== "" ? pane : null
            master: MailInboxScreen {
                // Read once, when the inbox starts: a mail opened later does not change it.
                args: root.firstArgs
                handsOver: !root.location.startsWith("/mail/messages/")
            }

            Loader {
                id: pane

                // One screen per mail: another id gets a fresh state.
                property string shownId: root.messageId

                visible: split.detail === pane
                onShownIdChanged: {
                    pane.sourceComponent = null;
                    if (pane.shownId !== "")
                        pane.sourceComponent = screen;
                }
                sourceComponent: pane.shownId !== "" ? screen : null

                Component {
                    id: screen

                    MailMessageScreen {
                        messageId: pane.shownId
                        inSplit: true
                    }
                }
            }
        }
    }
}
