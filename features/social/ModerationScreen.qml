import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// "Moderasi komunitas": the reported posts and comments of one state, each with its reasons,
// the reporters' notes and what an administrator may do with it.
Rectangle {
    id: root

    property string takeDownId

    signal backRequested

    objectName: "moderationScreen"
    color: VeltoColors.paper
    Component.onCompleted: queue.load()

    ModerationState {
        id: queue

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    TextFieldDialog {
        id: takeDown

        objectName: "takeDownDialog"
        title: "Turunkan postingan?"
        label: "Alasan (dikirim ke pemilik)"
        confirmLabel: "Turunkan"
        destructive: true
        onAnswered: (ok, text) => {
            if (ok)
                queue.takeDown(root.takeDownId, text);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Moderasi komunitas"
        canGoBack: true
        onBack: root.backRequested()
    }
    ColumnLayout {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
        spacing: Theme.spaceM

        SegmentedControl {
            Layout.fillWidth: true
            options: [{
                    "value": "open",
                    "label": "Terbuka"
                }, {
                    "value": "resolved",
                    "label": "Ditindak"
                }, {
                    "value": "dismissed",
                    "label": "Diabaikan"
                }]
            value: queue.filter
            onSelected: value => queue.filter = value
        }
        // Loading, the failure, the filter's empty state or the cards; every state can be pulled
        // down to load again, and rows already shown stay while a reload runs or fails.
        DataBody {
            objectName: "moderationBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            padLeft: 0
            padRight: 0
            loading: queue.loading && queue.rows.length === 0
            error: queue.errorText.length > 0 && queue.rows.length === 0 ? queue.errorText : null
            empty: queue.rows.length === 0
            onRefresh: queue.load()
            emptyPanel: Component {
                EmptyState {
                    objectName: "moderationEmpty"
                    glyph: "verified_user"
                    tone: VeltoColors.ok
                    title: queue.emptyTitle
                    message: queue.emptyMessage
                }
            }
            content: Component {
                Item {
                    ListView {
                        id: list

                        objectName: "reportList"
                        anchors.fill: parent
                        spacing: Theme.spaceS
                        clip: true
                        // Pulled down, however short, it loads the queue again.
                        boundsBehavior: Flickable.DragOverBounds
                        flickableDirection: Flickable.VerticalFlick
                        model: queue.rows
                        delegate: SoftCard {
                            id: card

                            required property var modelData

                            width: list.width
                            implicitHeight: body.implicitHeight + 2 * Theme.spaceL

                            ColumnLayout {
                                id: body

                                x: Theme.spaceL
                                y: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL
                                spacing: Theme.spaceXs

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    KitIcon {
                                        glyph: card.modelData.comment ? "chat_bubble_outline" : "image"
                                        size: 18
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: card.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: VeltoColors.text
                                        font: Theme.titleSmall
                                    }
                                    Rectangle {
                                        implicitWidth: pill.implicitWidth + 2 * Theme.spaceS
                                        implicitHeight: pill.implicitHeight + Theme.spaceXs
                                        radius: height / 2
                                        color: VeltoColors.badSoft

                                        Label {
                                            id: pill

                                            anchors.centerIn: parent
                                            text: card.modelData.count
                                            textFormat: Text.PlainText
                                            color: VeltoColors.bad
                                            font: Theme.sans(12, Font.Bold, 0)
                                        }
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: card.modelData.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.bodyMedium
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: card.modelData.reasonsLine
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                                Repeater {
                                    model: card.modelData.notes

                                    Label {
                                        required property string modelData

                                        Layout.fillWidth: true
                                        text: modelData
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: VeltoColors.muted
                                        font: Theme.bodySmall
                                    }
                                }
                                Label {
                                    visible: card.modelData.removed
                                    text: "Postingan sudah diturunkan"
                                    color: VeltoColors.bad
                                    font: Theme.sans(12.5, Font.DemiBold, 0)
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    KitButton {
                                        text: "Lihat"
                                        onClicked: VeltoOneAppState.router.push(SocialUi.postRoute(card.modelData.postId))
                                    }
                                    KitButton {
                                        objectName: "reportTakeDown"
                                        visible: card.modelData.canTakeDown
                                        text: "Turunkan"
                                        fill: VeltoColors.bad
                                        ink: Theme.textOnError
                                        onClicked: {
                                            root.takeDownId = card.modelData.postId;
                                            takeDown.value = "Melanggar pedoman komunitas VELTO";
                                            takeDown.open();
                                        }
                                    }
                                    KitButton {
                                        visible: card.modelData.canDeleteComment
                                        text: "Hapus komentar"
                                        fill: VeltoColors.bad
                                        ink: Theme.textOnError
                                        onClicked: queue.deleteComment(card.modelData.commentId)
                                    }
                                    TextLinkButton {
                                        visible: card.modelData.canDismiss
                                        text: "Abaikan"
                                        onClicked: queue.dismiss(card.modelData.postId, card.modelData.commentId)
                                    }
                                    TextLinkButton {
                                        visible: card.modelData.canRestore
                                        text: "Pulihkan"
                                        onClicked: queue.restore(card.modelData.postId)
                                    }
                                }
                            }
                        }
                    }
                    PullToRefresh {
                        target: list
                        running: queue.loading
                        onTriggered: queue.load()
                    }
                }
            }
        }
    }
}
