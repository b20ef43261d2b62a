import QtQuick
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the route's members.
// qmllint disable

// "/mail/messages/<id>": from 860 pixels of width the inbox stays on the left beside the mail,
// and opening another mail keeps this page and its inbox; narrower, the mail alone. "/mail" with
// an "id" shows the mail alone as a full page.
Item {
    id: root

    // The router's description of this page; another mail of the same area arrives here.
    property var route: ({})
    readonly property bool split: (root.route.split ?? "") === "mail"
    readonly property string messageId: root.route.args?.id ?? ""

    objectName: "mailMessagePage"

    Loader {
        anchors.fill: parent
        sourceComponent: root.split ? splitView : aloneView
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
            masterWidth: 380
            placeholderGlyph: "mail"
            placeholderTitle: "Pilih item di sebelah kiri"
            master: MailInboxScreen {
            }
            detail: Loader {
                id: pane

                // One screen per mail: another id gets a fresh state.
                property string shownId: root.messageId

                onShownIdChanged: {
                    pane.sourceComponent = null;
                    pane.sourceComponent = screen;
                }
                sourceComponent: screen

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
