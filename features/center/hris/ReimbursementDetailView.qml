import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Its components are created by the views they are handed to, so they cannot be bound; their
// delegates reach the page's objects by id.
// qmllint disable unqualified

// One claim: the hero, its explanation, the receipts and the journey, with review, payment,
// change and delete as its status and the user's rights allow. closed carries whether anything
// changed (true after a deletion).
Rectangle {
    id: root

    property string claimId
    property var initialRow: ({})

    signal closed(bool result)

    color: VeltoColors.paper

    ReimbursementDetailState {
        id: detail

        objectName: "reimbursementDetailState"
        initial: root.initialRow ?? {}
        claimId: root.claimId
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onCloseRequested: result => root.closed(result)
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            width: parent.width
            title: "Reimbursement"
            canGoBack: true
            onBack: root.closed(detail.changedFlag)

            KitToolButton {
                objectName: "claimMenu"
                visible: detail.canEdit
                enabled: !detail.busy
                ToolTip.text: "Lainnya"
                ToolTip.visible: hovered
                Accessible.name: "Lainnya"
                onClicked: menu.open()

                contentItem: KitIcon {
                    glyph: "more_vert"
                }
            }
        }
        Flickable {
            id: body

            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: actionBar.visible ? actionBar.top : parent.bottom
            contentHeight: column.implicitHeight + Theme.spaceXxl
            clip: true

            ColumnLayout {
                id: column

                x: Theme.spaceL
                y: Theme.spaceS
                width: body.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SkeletonList {
                    visible: detail.phase === "loading"
                    Layout.fillWidth: true
                    rowCount: 3
                }
                CenterErrorView {
                    visible: detail.phase === "failed"
                    Layout.fillWidth: true
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.reload()
                }
                HeroCard {
                    visible: detail.phase === "ready"
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceS

                        RowLayout {
                            Layout.fillWidth: true

                            StatusPill {
                                status: detail.hero.status ?? "" // qmllint disable
                                // The status's soft tone: its plain one is too dark to read on the hero's dark ground.
                                tone: Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.ok) ? Theme.successOnDark : Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.bad) ? Theme.warningOnDark : Qt.colorEqual(CenterUi.statusColor(status), VeltoColors.warn) ? Theme.lateOnDark : Theme.infoOnDark
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: detail.hero.category ?? "" // qmllint disable
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.eyebrow
                                color: VeltoColors.kraft
                            }
                        }
                        Label {
                            objectName: "claimAmount"
                            text: detail.hero.amount ?? "" // qmllint disable
                            textFormat: Text.PlainText
                            font: Theme.sans(32, Font.ExtraBold, -1)
                            color: Theme.textOnDark
                        }
                        Label {
                            Layout.fillWidth: true
                            text: detail.hero.title ?? "" // qmllint disable
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.titleMediumBold
                            color: Theme.textOnDark
                        }
                        Label {
                            Layout.fillWidth: true
                            text: detail.hero.line ?? "" // qmllint disable
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.captionRegular
                            color: Theme.textOnDark
                            opacity: 0.7
                        }
                    }
                }
                CardSection {
                    visible: detail.phase === "ready" && detail.description.length > 0
                    Layout.fillWidth: true
                    title: "Keterangan"

                    Label {
                        width: parent.width
                        text: detail.description
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodyCompact
                        color: VeltoColors.text
                    }
                }
                CardSection {
                    visible: detail.phase === "ready"
                    Layout.fillWidth: true
                    title: "Bukti · " + detail.receipts.length

                    Label {
                        visible: detail.receipts.length === 0
                        text: "Belum ada lampiran."
                        textFormat: Text.PlainText
                        font: Theme.bodyCompact
                        color: VeltoColors.muted
                    }
                    Grid {
                        id: grid

                        readonly property real cell: (width - 2 * Theme.spaceS) / 3

                        visible: detail.receipts.length > 0
                        width: parent.width
                        columns: 3
                        spacing: Theme.spaceS

                        Repeater {
                            model: detail.receipts

                            delegate: ReceiptTile {
                                required property var modelData
                                required property int index

                                width: grid.cell // qmllint disable unqualified
                                height: grid.cell // qmllint disable unqualified
                                path: modelData.path
                                name: modelData.name
                                image: modelData.image
                                stored: true
                                onOpened: {
                                    if (modelData.image) {
                                        viewer.path = modelData.path;
                                        viewer.index = index;
                                        viewer.open();
                                    } else {
                                        offer.start(detail.attachmentRequest(index));
                                    }
                                }
                            }
                        }
                    }
                }
                CardSection {
                    visible: detail.phase === "ready"
                    Layout.fillWidth: true
                    title: "Perjalanan status"

                    Repeater {
                        model: detail.steps

                        delegate: ClaimStep {
                            required property var modelData

                            width: parent.width
                            step: modelData
                        }
                    }
                }
            }
        }
        BottomActionBar {
            id: actionBar

            visible: detail.actions.length > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                KitButton {
                    visible: detail.actions === "review"
                    Layout.fillWidth: true
                    text: "Tolak"
                    enabled: !detail.busy
                    glyph: "close"
                    ink: VeltoColors.bad
                    onClicked: prompt.ask("rejected")
                }
                KitButton {
                    visible: detail.actions === "review"
                    Layout.fillWidth: true
                    text: "Setujui"
                    enabled: !detail.busy
                    glyph: "check"
                    fill: VeltoColors.ok
                    ink: Theme.textOnAccent
                    onClicked: prompt.ask("approved")
                }
                KitButton {
                    visible: detail.actions === "pay"
                    Layout.fillWidth: true
                    text: "Tandai dibayar"
                    enabled: !detail.busy
                    glyph: "payments"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: prompt.ask("paid")
                }
            }
        }
    }
    Component {
        id: formPage

        ReimbursementFormView {
            onClosed: result => {
                pages.pop();
                if (result)
                    detail.edited();
            }
        }
    }
    ActionSheet {
        id: menu

        parent: Overlay.overlay
        title: "Lainnya"
        rows: [{
                "id": "edit",
                "label": "Ubah pengajuan",
                "icon": "edit"
            }, {
                "id": "delete",
                "label": "Hapus",
                "icon": "delete",
                "danger": true
            }]
        onFinished: value => {
            if (value === "edit")
                pages.push(formPage, {
                        "existing": detail.record()
                    });
            else if (value === "delete") {
                confirmDelete.message = detail.deleteMessage();
                confirmDelete.open();
            }
        }
    }
    ConfirmDialog {
        id: confirmDelete

        parent: Overlay.overlay
        title: "Hapus pengajuan?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                detail.remove();
        }
    }
    PromptDialog {
        id: prompt

        property string decision

        function ask(decision: string) {
            const spec = detail.prompt(decision);
            prompt.decision = decision;
            prompt.title = spec.title; // qmllint disable
            prompt.label = spec.label;
            prompt.required = spec.required;
            prompt.okLabel = spec.ok;
            prompt.open();
        }

        parent: Overlay.overlay
        multiline: true
        onAnswered: text => {
            if (text !== undefined)
                detail.act(prompt.decision, text);
        }
    }
    ReceiptViewer {
        id: viewer

        property int index: -1

        onShare: offer.start(detail.attachmentRequest(viewer.index))
    }
    FileOffer {
        id: offer

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts
    }
}
