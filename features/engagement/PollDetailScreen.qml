import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One poll: its facts, the choices or the results, the vote and the managers' actions.
EngagePage {
    id: root

    required property var route
    readonly property var header: detail.header
    readonly property var panel: detail.panel

    title: "Polling"
    onRefresh: detail.reload()
    Component.onCompleted: {
        detail.pollId = root.route?.args?.id ?? "";
        detail.reload();
    }

    actions: [
        RoundIconButton {
            visible: detail.conversationId.length > 0
            glyph: "chat"
            tooltip: "Buka chat"
            fill: Theme.transparent
            onClicked: detail.manage("chat")
        },
        RoundIconButton {
            id: manageButton

            objectName: "pollManage"
            visible: detail.menu.length > 0
            glyph: "more_vert"
            tooltip: "Kelola polling"
            fill: Theme.transparent
            onClicked: manageMenu.popupUnder(manageButton)

            KitMenu {
                id: manageMenu

                entries: detail.menu.map(item => ({
                            "action": item.value,
                            "label": item.label,
                            "danger": item.danger === true
                        }))
                onFinished: value => {
                    if (value !== undefined)
                        detail.manage(value);
                }
            }
        }
    ]

    PollDetailState {
        id: detail

        objectName: "pollDetail"
        onToast: (message, bad) => root.toast(message, bad)
        onAskFinal: finalDialog.open()
        onAskDelete: message => {
            deleteDialog.message = message;
            deleteDialog.open();
        }
        onPickDeadline: (initial, first) => deadlinePicker.pick(initial, first)
        onOpenLocation: location => root.go(location)
        onCloseScreen: VeltoOneAppState.router?.pop()
    }
    SkeletonList {
        width: parent.width
        visible: detail.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: detail.view === "error"
        error: detail.error
        canRetry: true
        onRetry: detail.retry()
    }
    HeroCard {
        width: parent.width
        visible: detail.view === "data"

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                PersonAvatar {
                    person: root.header.creator ?? null
                    size: 28
                }
                Label {
                    Layout.fillWidth: true
                    text: root.header.createdText ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: Theme.textOnDarkMuted
                    elide: Text.ElideRight
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.header.question ?? ""
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: Theme.textOnDark
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.header.description ?? ""
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: Theme.textOnDarkMuted
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.header.facts ?? []

                    Badge2 {
                        required property var modelData

                        text: modelData.text
                        tone: modelData.tone === "bad" ? VeltoColors.bad : modelData.tone === "kraft" ? VeltoColors.kraft : Theme.textOnDarkMuted
                    }
                }
            }
        }
    }
    PollRows {
        width: parent.width
        visible: detail.view === "data"
        detail: detail
        onVotersAsked: row => {
            voters.row = row;
            voters.open();
        }
    }
    KitTextField {
        id: otherField

        objectName: "pollOtherField"
        width: parent.width
        visible: detail.otherShown
        label: "Jawaban lainnya"
        hint: "Tulis jawabanmu"
        maximumLength: 200
        text: detail.otherText
        onTextChanged: if (text !== detail.otherText)
            detail.otherText = text
        onVisibleChanged: if (visible && text.length === 0)
            forceActiveFocus()
    }
    PollPanel {
        width: parent.width
        visible: detail.view === "data"
        detail: detail
        panel: root.panel
    }
    // Made when asked: the kit's dialog reports a layout loop for this text while it waits unseen.
    Loader {
        id: finalDialog

        function open() {
            finalDialog.active = true;
            finalDialog.item.open();
        }

        active: false

        sourceComponent: ConfirmDialog {
            parent: Overlay.overlay
            title: "Kirim jawaban final?"
            message: "Polling ini tidak mengizinkan ganti jawaban. Setelah dikirim, pilihanmu terkunci."
            cancelLabel: "Periksa lagi"
            confirmLabel: "Kirim"
            onAnswered: confirmed => {
                if (confirmed)
                    detail.sendVote();
            }
        }
    }
    ConfirmDialog {
        id: deleteDialog

        parent: Overlay.overlay
        title: "Hapus polling?"
        message: "Polling dan semua suara akan dihapus."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                detail.confirmDelete();
        }
    }
    DateTimePicker {
        id: deadlinePicker

        onPicked: when => detail.setDeadline(when)
    }
    PollVotersSheet {
        id: voters
    }
    ExportSheets {
        flow: detail.exportFlow
    }
}
