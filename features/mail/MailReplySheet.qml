import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the loaded page's members.
// qmllint disable

// The AI reply to one mail: the instruction and quick tones, the draft to edit, the approval to
// decide and the sent page. Closed with its close button it answers whether the mail went out.
VeltoSheet {
    id: sheet

    // The reply went out (true) or the sheet was closed with its button before that (false).
    signal closedWith(bool sent)

    function openFor(messageState: var) {
        body.active = false;
        body.active = true;
        body.item.reply.answer(messageState);
        sheet.open();
    }

    // A draft being edited asks before Escape, a press beside the sheet or its close button drops
    // it; before and after that the sheet closes as any sheet does.
    readonly property bool holdsDraft: body.item !== null && body.item.stage === "edit"
    function leave() {
        if (sheet.holdsDraft)
            discardDialog.ask();
        else
            sheet.closeWith(body.item ? body.item.reply.closeResult() : false);
    }

    // Whether the page under the sheet shows. A page that stops showing (another page over it,
    // another part of the shell) takes the sheet and its questions along, and a draft being
    // edited comes back with the page; the sheet stood over the pages that came next.
    property bool pageShown: true
    property bool putAway: false
    onPageShownChanged: {
        if (!sheet.pageShown) {
            if (!sheet.visible)
                return;
            sheet.putAway = sheet.holdsDraft;
            discardDialog.close();
            if (body.item)
                body.item.closeQuestions();
            sheet.close();
        } else if (sheet.putAway) {
            sheet.putAway = false;
            sheet.open();
        }
    }

    objectName: "mailReplySheet"
    maxHeight: parent ? parent.height * 0.92 : 0
    closePolicy: sheet.holdsDraft ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnReleaseOutside)
    onFinished: value => {
        if (value !== undefined)
            sheet.closedWith(value);
    }

    Loader {
        id: body

        width: parent.width
        active: false

        sourceComponent: ColumnLayout {
            id: page

            readonly property MailReplyState reply: replyState
            readonly property string stage: replyState.stage
            // Drafting stays on the compose page and sending on the edit page, so only a move
            // between pages fades the new one in.
            readonly property string pageKey: page.stage === "drafting" ? "compose" : page.stage === "sending" ? "edit" : page.stage
            property real pageOpacity: 1

            function closeQuestions() {
                placeholderDialog.close();
                approveDialog.close();
            }

            spacing: Theme.spaceM
            onPageKeyChanged: pageFade.restart()

            // A draft keeps the sheet from closing on Escape by itself: Escape asks, wherever the
            // keyboard is (a key handler of the page heard it only while the keyboard was in the
            // page, and the sheet ignored it otherwise). The question, once open, takes Escape.
            Shortcut {
                sequence: "Escape"
                enabled: sheet.holdsDraft && sheet.visible && !discardDialog.visible
                onActivated: sheet.leave()
            }

            NumberAnimation {
                id: pageFade

                target: page
                property: "pageOpacity"
                from: Theme.motionReduced ? 1 : 0
                to: 1
                duration: Theme.motionNormal
            }

            MailReplyState {
                id: replyState

                onAskPlaceholder: placeholderDialog.open()
                onAskApprove: text => {
                    approveDialog.message = text;
                    approveDialog.open();
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceL
                spacing: Theme.spaceM

                Rectangle {
                    Layout.preferredWidth: 38
                    Layout.preferredHeight: 38
                    radius: Theme.radiusSmall
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: Theme.aiGradientStart
                        }
                        GradientStop {
                            position: 1
                            color: Theme.aiGradientEnd
                        }
                    }

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "auto_awesome"
                        size: 20
                        tone: Theme.white
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "replyTitle"
                        Layout.fillWidth: true
                        text: replyState.header.title ?? ""
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleMediumBold
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        Layout.fillWidth: true
                        text: replyState.header.line ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.muted
                        font: Theme.caption
                    }
                }
                IconToolButton {
                    objectName: "replyClose"
                    glyph: "close"
                    tooltip: "Tutup"
                    onClicked: sheet.leave()
                }
            }
            MailReplyCompose {
                visible: page.stage === "compose" || page.stage === "drafting"
                opacity: page.pageOpacity
                Layout.fillWidth: true
                reply: replyState
            }
            MailReplyEdit {
                visible: page.stage === "edit" || page.stage === "sending"
                opacity: page.pageOpacity
                Layout.fillWidth: true
                reply: replyState
            }
            ColumnLayout {
                visible: page.stage === "approval"
                opacity: page.pageOpacity
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                spacing: Theme.spaceM

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: infoRow.implicitHeight + Theme.spaceM * 2
                    radius: Theme.radiusControl
                    color: VeltoColors.infoSoft

                    RowLayout {
                        id: infoRow

                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - Theme.spaceM * 2
                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.alignment: Qt.AlignTop
                            glyph: "shield"
                            size: 18
                            tone: VeltoColors.info
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Email belum terkirim. Periksa ringkasan di bawah, lalu Setujui untuk mengirim atau Tolak untuk membatalkan."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                            font: Theme.bodySmall
                        }
                    }
                }
                AiApprovalCard {
                    objectName: "replyApproval"
                    Layout.fillWidth: true
                    visible: replyState.approval.id !== undefined
                    approval: replyState.approval.id !== undefined ? replyState.approval : ({
                            "title": "",
                            "summary": "",
                            "params": [],
                            "note": "",
                            "status": "",
                            "statusText": "",
                            "actionable": false
                        })
                    onDecide: decision => replyState.decide(decision)
                }
                KitButton {
                    objectName: "replyEditAgain"
                    visible: replyState.approval.editAgain ?? false
                    Layout.fillWidth: true
                    buttonHeight: Theme.sizeOutlinedButton
                    text: "Sunting draf lagi"
                    glyph: "edit"
                    onClicked: replyState.backToEdit()
                }
            }
            ColumnLayout {
                visible: page.stage === "sent"
                opacity: page.pageOpacity
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                spacing: Theme.spaceS

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 72
                    Layout.preferredHeight: 72
                    radius: 36
                    color: VeltoColors.okSoft

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "mark_email_read"
                        size: 34
                        tone: VeltoColors.ok
                    }
                }
                Label {
                    objectName: "replySent"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Email berhasil dikirim"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleMediumBold
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: replyState.sent.to ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: replyState.sent.saved ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.caption
                }
                KitButton {
                    objectName: "replyDone"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    text: "Selesai"
                    fill: Theme.primary
                    ink: Theme.textOnPrimary
                    onClicked: sheet.closeWith(true)
                }
            }
            ConfirmDialog {
                id: placeholderDialog

                parent: Overlay.overlay
                title: "Masih ada bagian kosong"
                message: "Draf masih memuat penanda [………] yang perlu Anda lengkapi. Tetap lanjutkan?"
                cancelLabel: "Lengkapi dulu"
                confirmLabel: "Tetap lanjut"
                onAnswered: yes => replyState.continueSend(yes)
            }
            ConfirmDialog {
                id: approveDialog

                parent: Overlay.overlay
                objectName: "approveDialog"
                title: "Kirim email sekarang?"
                glyph: "send"
                glyphTone: VeltoColors.ok
                cancelLabel: "Batal"
                confirmLabel: "Ya, kirim"
                confirmFill: VeltoColors.ok
                confirmInk: VeltoColors.isDark ? Theme.textOnAccent : Theme.textOnDark
                onAnswered: yes => replyState.confirmApprove(yes)
            }
        }
    }
    ConfirmDialog {
        id: discardDialog

        // Its texts are set when it opens: a dialog that waits with a title and a wrapped
        // message loops over its own height.
        function ask() {
            discardDialog.title = "Buang draf balasan?";
            discardDialog.message = "Draf balasan ini belum dikirim.";
            discardDialog.open();
        }

        objectName: "replyDiscardDialog"
        cancelLabel: "Lanjut menyunting"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: yes => {
            if (yes && body.item)
                sheet.closeWith(body.item.reply.closeResult());
        }
    }
}
