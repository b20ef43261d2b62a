pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// One mileage claim with the actions the server allows the viewer now: approve or reject, send
// again to the back office, cancel.
Rectangle {
    id: root

    property string claimId
    readonly property ClaimDetailState detail: detailState
    readonly property var card: detailState.card

    objectName: "claimDetailScreen"
    color: VeltoColors.paper
    Component.onCompleted: detailState.load()

    ClaimDetailState {
        id: detailState

        objectName: "claimDetailState"
        claimId: root.claimId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    PromptDialog {
        id: decision

        // Whether the decision approves, and whether it goes through the superior's review
        // (as the reply allowed at the moment of the tap).
        property bool approving: true
        property bool asLeader: false

        function ask(approve: bool) {
            decision.approving = approve;
            decision.asLeader = detailState.reviewAsLeader;
            decision.title = approve ? "Catatan persetujuan (opsional)" : "Alasan penolakan";
            decision.label = approve ? "Catatan" : "Alasan";
            decision.required = !approve;
            decision.minLength = approve ? 0 : 3;
            decision.okLabel = approve ? "Setujui" : "Tolak";
            decision.initial = "";
            decision.open();
        }

        multiline: true
        onAnswered: text => {
            if (text !== null && text !== undefined)
                detailState.decide(decision.approving, decision.asLeader, text);
        }
    }
    ConfirmDialog {
        id: cancelAsk

        title: "Batalkan klaim?"
        message: "Perjalanan dilepas dan bisa diklaim ulang."
        confirmLabel: "Batalkan"
        destructive: true
        onAnswered: ok => {
            if (ok)
                detailState.cancel();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Klaim mobilisasi"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: !detailState.hasReply && !detailState.error
        running: visible
    }
    ErrorState {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceL, 560)
        visible: !detailState.hasReply && !!detailState.error
        error: detailState.error
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: detailState.load()
    }
    Flickable {
        id: frame

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: detailState.hasReply
        clip: true
        contentHeight: column.implicitHeight + Theme.spaceXxxl * 2
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
        }

        PullToRefresh {
            parent: frame.parent
            target: frame
            onTriggered: detailState.load()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (frame.width - 760) / 2)
            y: Theme.spaceM
            width: frame.width - 2 * x
            spacing: Theme.spaceM

            SoftCard {
                Layout.fillWidth: true
                implicitHeight: facts.implicitHeight + 2 * Theme.spaceL

                ColumnLayout {
                    id: facts

                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Label {
                            Layout.fillWidth: true
                            text: root.card.title ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleMediumBold
                            color: VeltoColors.text
                        }
                        Pill {
                            objectName: "claimStatus"
                            text: root.card.pill ? root.card.pill.label : ""
                            tone: root.card.pill ? root.card.pill.toneValue : UiKit.Neutral
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.card.who ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Label {
                        objectName: "claimAmount"
                        Layout.fillWidth: true
                        text: root.card.amount ?? ""
                        textFormat: Text.PlainText
                        font: Theme.headlineMedium
                        color: VeltoColors.text
                    }
                    Repeater {
                        model: [{
                                "text": root.card.stats ?? "",
                                "tone": VeltoColors.muted,
                                "small": true
                            }, {
                                "text": root.card.approver ?? "",
                                "tone": VeltoColors.text,
                                "small": false
                            }, {
                                "text": root.card.center ?? "",
                                "tone": VeltoColors.muted,
                                "small": true
                            }, {
                                "text": root.card.reviewNotes ?? "",
                                "tone": VeltoColors.text,
                                "small": false
                            }, {
                                "text": root.card.centerError ?? "",
                                "tone": VeltoColors.bad,
                                "small": false
                            }, {
                                "text": root.card.note ?? "",
                                "tone": VeltoColors.text,
                                "small": false
                            }]

                        Label {
                            required property var modelData

                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: modelData.small ? Theme.bodySmall : Theme.bodyMedium
                            color: modelData.tone
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: detailState.canReview
                spacing: Theme.spaceM

                KitButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Tolak"
                    onClicked: decision.ask(false)
                }
                KitButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    text: "Setujui"
                    onClicked: decision.ask(true)
                }
            }
            KitButton {
                Layout.fillWidth: true
                visible: detailState.canRetry
                fill: Theme.accent
                ink: Theme.textOnAccent
                glyph: "refresh"
                text: "Kirim ulang ke Center"
                onClicked: detailState.retry()
            }
            TextLinkButton {
                Layout.alignment: Qt.AlignHCenter
                visible: detailState.canCancel
                ink: VeltoColors.bad
                text: "Batalkan klaim"
                onClicked: cancelAsk.open()
            }
            Label {
                objectName: "accessNote"
                Layout.fillWidth: true
                visible: detailState.showsAccessNote
                text: "Anda melihat data lokasi orang lain untuk keperluan persetujuan; akses ini tercatat."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            SectionTitle {
                Layout.fillWidth: true
                title: "Perjalanan"
            }
            Repeater {
                model: detailState.trips

                TripTile {
                    required property var modelData

                    Layout.fillWidth: true
                    row: modelData
                    onTapped: VeltoOneAppState.router.push("/mobility/trips/" + encodeURIComponent(modelData.id))
                }
            }
        }
    }
}
