import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve every member of the state's maps.
// qmllint disable

// One mail: subject, pills, the triage warning, the sender, the AI's gist, the new text with the
// quoted history folded, attachments, the thread and its AI summary; spam and copy in the bar,
// and "Balas dengan AI" at the bottom.
Rectangle {
    id: root

    required property string messageId
    // The page stands beside the inbox in the mail split.
    property bool inSplit: false
    readonly property var mail: message.mail
    readonly property MailMessageState state: message

    function leave() {
        VeltoOneAppState.router.pop();
    }

    objectName: "mailMessageScreen"
    color: VeltoColors.paper

    MailMessageState {
        id: message

        objectName: "mailMessageState"
        messageId: root.messageId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onCloseRequested: {
            if (root.inSplit && DesktopLayout.splitActive) {
                message.handOverList();
                VeltoOneAppState.router.go("/mail");
            } else
                root.leave();
        }
        onOpenLocation: location => DesktopLayout.openDetail(location)
    }
    BigAppBar {
        id: bar

        objectName: "mailMessageBar"
        width: parent.width
        title: "Email"
        canGoBack: !(root.inSplit && DesktopLayout.splitActive)
        onBack: root.leave()

        BusyIndicator {
            visible: message.view === "message" && message.spamBusy && (root.mail.spamShown ?? false)
            running: visible
            implicitWidth: 20
            implicitHeight: 20
        }
        IconToolButton {
            objectName: "mailSpam"
            visible: message.view === "message" && !message.spamBusy && (root.mail.spamShown ?? false)
            glyph: root.mail.spamIcon ?? "report"
            tooltip: root.mail.spamTip ?? ""
            onClicked: message.toggleSpam()
        }
        IconToolButton {
            objectName: "mailCopy"
            visible: message.view === "message"
            glyph: "content_copy"
            tooltip: "Salin isi"
            onClicked: message.copyText()
        }
    }
    PullToRefresh {
        target: scroller
        onTriggered: message.load()
    }
    // The page scrolls as one list: the top of the mail as its header, the text a row a piece
    // (a long mail costs only the pieces in view), the rest as its footer.
    ListView {
        id: scroller

        // The column the page's content stands in.
        readonly property real side: Theme.spaceL
        readonly property real columnWidth: Math.min(scroller.width - Theme.spaceL * 2, 760)

        objectName: "mailMessageScroller"
        anchors.top: bar.bottom
        anchors.bottom: replyBar.visible ? replyBar.top : parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        model: message.view === "message" ? message.textRows : null

        header: Item {
            width: scroller.width
            implicitHeight: head.implicitHeight + Theme.spaceM * 2
            height: implicitHeight

            ColumnLayout {
                id: head

                x: scroller.side
                y: Theme.spaceM
                width: scroller.columnWidth
                spacing: Theme.spaceM

                // The placeholder while the first answer is on its way.
                ColumnLayout {
                    visible: message.view === "skeleton"
                    Layout.fillWidth: true
                    spacing: Theme.spaceS
                    Accessible.name: "Memuat email"

                    Skeleton {
                        Layout.preferredWidth: 260
                        Layout.preferredHeight: 22
                    }
                    Skeleton {
                        Layout.preferredWidth: 160
                        Layout.preferredHeight: 22
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceM

                        Row {
                            spacing: Theme.spaceM

                            Skeleton {
                                width: 40
                                height: 40
                                cornerRadius: 20
                            }
                            Column {
                                spacing: Theme.spaceXs

                                Skeleton {
                                    width: 140
                                    height: 14
                                }
                                Skeleton {
                                    width: 200
                                    height: 12
                                }
                            }
                        }
                    }
                    Repeater {
                        model: 7

                        delegate: Skeleton {
                            required property int index

                            Layout.fillWidth: index < 6
                            Layout.preferredWidth: 140
                            Layout.preferredHeight: 14
                        }
                    }
                }
                // Its own "message" hides the state's id here: the state is reached through
                // the page.
                ErrorState {
                    objectName: "mailMessageError"
                    visible: root.state.view === "error"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXxl
                    error: root.state.errorText
                    canRetry: true
                    onRetry: root.state.load()
                }
                MailMessageHead {
                    visible: message.view === "message"
                    Layout.fillWidth: true
                    state: message
                }
            }
        }
        // One piece of the new text or of the quoted history, the note that stands for a text
        // that is missing, or the button that folds the history.
        delegate: Item {
            id: piece

            required property string kind
            required property string text

            width: scroller.width
            implicitHeight: piece.kind === "toggle" ? quoteToggle.implicitHeight + Theme.spaceM : pieceText.implicitHeight
            height: piece.implicitHeight

            TextEdit {
                id: pieceText

                objectName: piece.kind === "quote" ? "mailQuote" : piece.kind === "text" ? "mailText" : piece.kind === "empty" ? "mailNoText" : ""
                visible: piece.kind !== "toggle"
                x: scroller.side + (piece.kind === "quote" ? Theme.spaceM : 0)
                width: scroller.columnWidth - (piece.kind === "quote" ? Theme.spaceM : 0)
                text: piece.kind === "toggle" ? "" : piece.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: piece.kind !== "empty"
                wrapMode: TextEdit.Wrap
                color: piece.kind === "text" ? VeltoColors.text : VeltoColors.muted
                font.pointSize: piece.kind === "quote" ? Theme.chip.pointSize : Theme.listTitle.pointSize
                font.family: piece.kind === "quote" ? Theme.bodyMedium.family : Theme.bodyLarge.family
                font.italic: piece.kind === "empty"
            }
            // The history's bar runs down its left edge, piece after piece.
            Rectangle {
                visible: piece.kind === "quote"
                x: scroller.side
                width: 3
                height: parent.height
                color: VeltoColors.line
            }
            TextLinkButton {
                id: quoteToggle

                objectName: piece.kind === "toggle" ? "mailQuoteToggle" : ""
                visible: piece.kind === "toggle"
                x: scroller.side
                y: Theme.spaceM / 2
                text: message.quoteShown ? "Sembunyikan kutipan" : "Tampilkan kutipan sebelumnya"
                glyph: message.quoteShown ? "unfold_less" : "more_horiz"
                onClicked: message.toggleQuote()
            }
        }
        footer: Item {
            width: scroller.width
            implicitHeight: message.view === "message" ? foot.implicitHeight + Theme.spaceM + Theme.spaceXl * 2 : 0
            height: implicitHeight

            MailMessageFoot {
                id: foot

                visible: message.view === "message"
                x: scroller.side
                y: Theme.spaceM
                width: scroller.columnWidth
                state: message
            }
        }
    }
    Rectangle {
        id: replyBar

        visible: message.view === "message"
        anchors.bottom: parent.bottom
        width: parent.width
        height: replyButton.implicitHeight + Theme.spaceM * 2
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
        KitButton {
            id: replyButton

            objectName: "mailReply"
            anchors.centerIn: parent
            width: parent.width - Theme.spaceL * 2
            text: root.mail.replyLabel ?? "Balas dengan AI"
            glyph: "auto_awesome"
            fill: VeltoColors.accentAi
            ink: Theme.onAiAccent
            onClicked: replySheet.openFor(message)
        }
    }
    MailReplySheet {
        id: replySheet

        pageShown: root.visible
        onClosedWith: sent => message.replyClosed(sent)
    }
}
