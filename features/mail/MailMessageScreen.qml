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
            if (root.inSplit && DesktopLayout.splitActive)
                VeltoOneAppState.router.go("/mail");
            else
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
    Flickable {
        id: scroller

        objectName: "mailMessageScroller"
        anchors.top: bar.bottom
        anchors.bottom: replyBar.visible ? replyBar.top : parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + Theme.spaceXl * 2
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            x: Theme.spaceL
            y: Theme.spaceM
            width: Math.min(scroller.width - Theme.spaceL * 2, 760)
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
            ErrorState {
                objectName: "mailMessageError"
                visible: message.view === "error"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXxl
                error: message.errorText
                canRetry: true
                onRetry: message.load()
            }
            MailMessageBody {
                visible: message.view === "message"
                Layout.fillWidth: true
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

        onClosedWith: sent => message.replyClosed(sent)
    }
}
