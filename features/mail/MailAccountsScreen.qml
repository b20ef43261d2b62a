pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the cards' members.
// qmllint disable

// The connected mailboxes: one card each with its state, last sync and error, "Sinkron
// sekarang" and, for the user's own, "Putuskan"; "Hubungkan email" opens the connect sheet.
Rectangle {
    id: root

    required property var route

    objectName: "mailAccountsScreen"
    color: VeltoColors.paper

    MailAccountsState {
        id: accounts

        objectName: "mailAccountsState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onOpenConnect: connectSheet.openWith(accounts.defaults)
        onAskDisconnect: (id, text) => {
            disconnectDialog.accountId = id;
            disconnectDialog.message = text;
            disconnectDialog.open();
        }
    }
    Component.onCompleted: accounts.start(root.route.args?.connect ?? false)

    BigAppBar {
        id: bar

        objectName: "mailAccountsBar"
        width: parent.width
        title: "Kotak surat"
        subtitle: "Vedovav Adoru Velto AI"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    EmptyState {
        objectName: "mailAccountsUnavailable"
        visible: accounts.view === "unavailable"
        anchors.centerIn: parent
        width: parent.width - Theme.spaceL * 2
        glyph: "lock"
        title: "Vedovav Adoru belum tersedia"
        message: accounts.unavailableText
    }
    PullToRefresh {
        target: scroller
        onTriggered: accounts.load()
    }
    Flickable {
        id: scroller

        visible: accounts.view !== "unavailable"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + Theme.spaceXxxl * 2
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            y: Theme.spaceS
            width: Math.min(scroller.width - Theme.spaceL * 2, 720)
            spacing: Theme.spaceM

            MailPrivacyNote {
                Layout.fillWidth: true
            }
            SkeletonList {
                visible: accounts.view === "skeleton"
                Layout.fillWidth: true
                rowCount: 2
            }
            EmptyState {
                objectName: "mailAccountsEmpty"
                visible: accounts.view === "empty"
                Layout.fillWidth: true
                glyph: "mail"
                title: "Belum ada kotak surat"
                message: "Hubungkan email VELTO Anda agar Velto AI bisa memilah kotak masuk, meringkas utas, dan menyiapkan draf balasan."
                hasAction: true
                actionLabel: "Hubungkan email"
                actionGlyph: "link"
                tone: VeltoColors.info
                onAction: connectSheet.openWith(accounts.defaults)
            }
            ErrorState {
                visible: accounts.view === "error"
                Layout.fillWidth: true
                error: accounts.errorText
                canRetry: true
                onRetry: accounts.load()
            }
            ErrorNote {
                visible: accounts.view === "list" && accounts.errorText.length > 0
                Layout.fillWidth: true
                error: accounts.errorText
                canRetry: true
                onRetry: accounts.load()
            }
            Repeater {
                model: accounts.view === "list" ? accounts.cards : []

                delegate: SoftCard {
                    id: card

                    required property var modelData

                    objectName: "mailAccount_" + card.modelData.id
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceM

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceS

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceM

                            Rectangle {
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                radius: Theme.radiusSmall
                                color: VeltoColors.infoSoft

                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: card.modelData.shared ? "groups" : "alternate_email"
                                    size: 20
                                    tone: VeltoColors.info
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: card.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.titleSmall
                                }
                                Label {
                                    visible: card.modelData.email.length > 0
                                    Layout.fillWidth: true
                                    text: card.modelData.email
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.muted
                                    font: Theme.caption
                                }
                            }
                            IconToolButton {
                                id: cardMenuButton

                                objectName: "mailAccountMenu_" + card.modelData.id
                                visible: card.modelData.owned
                                glyph: "more_vert"
                                tooltip: "Lainnya"
                                onClicked: cardMenu.popupUnder(cardMenuButton)
                            }
                            KitMenu {
                                id: cardMenu

                                entries: [
                                    {
                                        "label": "Putuskan",
                                        "glyph": "link_off",
                                        "danger": true,
                                        "action": "disconnect"
                                    }
                                ]
                                onFinished: value => {
                                    if (value === "disconnect")
                                        accounts.disconnectAccount(card.modelData.id, false);
                                }
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXs

                            Pill {
                                text: card.modelData.state
                                tone: card.modelData.stateTone
                            }
                            Pill {
                                text: card.modelData.kind
                                tone: UiKit.Neutral
                            }
                            Label {
                                visible: card.modelData.synced.length > 0
                                height: parent.children[0].height
                                verticalAlignment: Text.AlignVCenter
                                text: card.modelData.synced
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font.pointSize: Theme.caption.pointSize
                            }
                        }
                        Label {
                            visible: card.modelData.error.length > 0
                            Layout.fillWidth: true
                            text: card.modelData.error
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.bad
                            font: Theme.caption
                        }
                        KitButton {
                            objectName: "mailAccountSync_" + card.modelData.id
                            Layout.alignment: Qt.AlignRight
                            buttonHeight: Theme.sizeOutlinedButton
                            // A text button: no outline, in the accent ink of text actions.
                            outline: Theme.transparent
                            ink: VeltoColors.tabDark
                            text: card.modelData.syncing ? "Menyinkronkan…" : "Sinkron sekarang"
                            glyph: card.modelData.syncing ? "" : "sync"
                            busy: card.modelData.syncing
                            enabled: !card.modelData.syncing
                            onClicked: accounts.sync(card.modelData.id)
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Sinkron otomatis setiap beberapa menit (Kotak Masuk & Terkirim). Kata sandi disimpan terenkripsi di server Velto Duz dan hanya dipakai untuk login IMAP/SMTP."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.faint
                font: Theme.caption
            }
        }
    }
    KitButton {
        objectName: "mailConnectButton"
        visible: accounts.canAdd
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        text: "Hubungkan email"
        glyph: "link"
        fill: Theme.primary
        ink: Theme.textOnPrimary
        onClicked: connectSheet.openWith(accounts.defaults)
    }
    MailConnectSheet {
        id: connectSheet

        onConnected: accounts.connected()
    }
    ConfirmDialog {
        id: disconnectDialog

        property string accountId

        parent: Overlay.overlay
        title: "Putuskan kotak surat?"
        confirmLabel: "Putuskan"
        destructive: true
        onAnswered: yes => {
            if (yes)
                accounts.disconnectAccount(disconnectDialog.accountId, true);
        }
    }
}
