pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The card inside a bubble: a shared document or asset, a colleague, the story a reply answers
// or a call record. Everything it shows comes worked out from the model's row.
Rectangle {
    id: root

    required property var card
    required property ConversationScreenState conv
    required property color ink
    // The bubble is the dark one (the sender's own).
    required property bool dark

    readonly property string kind: root.card ? root.card.card : ""
    readonly property color accent: root.dark ? VeltoColors.kraft : Theme.chatMention
    readonly property bool tappable: (root.kind === "ref" && root.card.link.length > 0) || (root.kind === "call" && root.card.again.length > 0)

    implicitWidth: Math.min(body.implicitWidth + 2 * Theme.spaceSM, 250)
    implicitHeight: body.implicitHeight + (root.kind === "employee" ? 0 : 2 * Theme.spaceSM)
    radius: root.kind === "story" ? Theme.radiusTag : Theme.radiusCard
    color: Theme.fade(root.ink, root.dark ? 0.09 : 0.045)
    clip: true
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: root.kind === "call" && root.card.again.length > 0 ? root.card.again : ""

    // The stripe of references and story replies.
    Rectangle {
        visible: root.kind === "ref" || root.kind === "story"
        width: 3
        height: parent.height
        color: root.accent
    }
    TapHandler {
        enabled: root.tappable
        onTapped: {
            if (root.kind === "ref")
                root.conv.openLink(root.card.link);
            else
                root.conv.openCall(root.card.video ? "video" : "audio");
        }
    }
    HoverHandler {
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    ColumnLayout {
        id: body

        x: root.kind === "employee" ? 0 : Theme.spaceSM
        y: root.kind === "employee" ? 0 : Theme.spaceSM
        width: root.width - 2 * x
        spacing: Theme.spaceXs

        // A document or asset.
        RowLayout {
            visible: root.kind === "ref"
            spacing: Theme.spaceSM

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 38
                implicitHeight: 38
                radius: Theme.radiusTag
                color: root.card && root.card.document ? VeltoColors.infoSoft : VeltoColors.kraftLight

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.card && root.card.document ? "description" : "inventory_2"
                    size: Theme.sizeIconTiny
                    tone: root.card && root.card.document ? VeltoColors.info : VeltoColors.kraftDark
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    objectName: "refTitle"
                    Layout.fillWidth: true
                    text: root.kind === "ref" ? root.card.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.sans(14, Font.Bold, 0)
                    color: root.ink
                }
                Label {
                    objectName: "refSummary"
                    Layout.fillWidth: true
                    text: root.kind === "ref" ? root.card.summary : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font: Theme.sans(12, Font.Normal, 0)
                    lineHeight: 1.3
                    color: Theme.fade(root.ink, 0.72)
                }
                RowLayout {
                    visible: root.kind === "ref" && root.card.action.length > 0
                    spacing: Theme.spaceXs

                    KitIcon {
                        glyph: "open_in_new"
                        size: Theme.sizeIconTiny
                        tone: root.accent
                    }
                    Label {
                        objectName: "refAction"
                        text: root.kind === "ref" ? root.card.action : ""
                        textFormat: Text.PlainText
                        font: Theme.sans(12, Font.Bold, 0)
                        color: root.accent
                    }
                }
            }
        }
        // A colleague.
        RowLayout {
            visible: root.kind === "employee"
            Layout.margins: Theme.spaceSM
            spacing: Theme.spaceSM

            ChatAvatar {
                name: root.kind === "employee" ? root.card.name : ""
                source: root.kind === "employee" && root.card.id.length > 0 ? root.conv.avatarUrl(root.card.id) : ""
                size: 42
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: root.kind === "employee" ? root.card.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.sans(14.5, Font.Bold, 0)
                    color: root.ink
                }
                Label {
                    objectName: "employeeLine"
                    Layout.fillWidth: true
                    text: root.kind === "employee" ? root.card.subtitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    font: Theme.sans(12, Font.Normal, 0)
                    color: Theme.fade(root.ink, 0.72)
                }
            }
            KitIcon {
                glyph: "person"
                tone: Theme.fade(root.ink, 0.5)
                Accessible.ignored: true
            }
        }
        Rectangle {
            visible: root.kind === "employee" && root.card.canMessage
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.fade(root.ink, 0.12)
        }
        KitItemDelegate {
            objectName: "employeeMessage"
            visible: root.kind === "employee" && root.card.canMessage
            Layout.fillWidth: true
            text: "Kirim pesan"
            contentItem: Label {
                text: "Kirim pesan"
                horizontalAlignment: Text.AlignHCenter
                font: Theme.sans(13.5, Font.Bold, 0)
                color: root.accent
            }
            onClicked: root.conv.openDirect(root.card.id)
        }
        // The story a reply answers.
        RowLayout {
            visible: root.kind === "story"
            spacing: Theme.spaceS

            Item {
                implicitWidth: 42
                implicitHeight: 56
                Accessible.ignored: true

                // The story's background, corner to corner; under a shown picture it would fringe
                // the round corners.
                DiagonalGradient {
                    anchors.fill: parent
                    visible: !storyPicture.ready
                    radius: 7
                    startColor: root.kind === "story" ? root.card.colours[0] : Theme.transparent
                    endColor: root.kind === "story" ? root.card.colours[root.card.colours.length - 1] : Theme.transparent
                }
                Label {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceXs
                    visible: root.kind === "story" && root.card.storyType === "text"
                    text: root.kind === "story" ? root.card.thumbText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.sans(8.5, Font.Bold, 0)
                    color: root.kind === "story" ? root.card.thumbInk : root.ink
                }
                // The story's own picture, fetched with the sign-in token, its corners rounded
                // like the frame's.
                ChatRoundPhoto {
                    id: storyPicture

                    objectName: "storyPicture"
                    anchors.fill: parent
                    visible: ready
                    radius: 7
                    url: root.kind === "story" && root.card.imageId.length > 0 ? root.conv.attachmentUrl(root.card.imageId) : ""
                    decodeWidth: Math.ceil(56 * Screen.devicePixelRatio)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 7
                    visible: storyPicture.failed
                    color: Theme.fade(Theme.cropBackground, 0.26)
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: root.kind === "story" && (root.card.storyType === "video" || (root.card.storyType === "image" && !storyPicture.ready))
                    glyph: root.kind === "story" && root.card.storyType === "video" ? "play_arrow" : "image"
                    tone: root.kind === "story" && root.card.storyType === "video" ? Theme.chatInkOnAccent : Theme.textOnDarkMuted
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: root.kind === "story" ? root.card.heading : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.sans(12, Font.Bold, 0)
                    color: root.accent
                }
                Label {
                    objectName: "storyLine"
                    Layout.fillWidth: true
                    text: root.kind === "story" ? root.card.line : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.sans(12.5, Font.Normal, 0)
                    color: Theme.fade(root.ink, 0.8)
                }
            }
        }
        // A call record.
        RowLayout {
            id: callRow

            readonly property color status: root.kind !== "call" ? root.ink : root.card.failed ? (root.dark ? Theme.chatFailOnDark : Theme.chatFail) : (root.dark ? Theme.successOnDark : VeltoColors.ok)

            visible: root.kind === "call"
            spacing: Theme.spaceSM

            Rectangle {
                implicitWidth: 38
                implicitHeight: 38
                radius: width / 2
                color: Theme.fade(callRow.status, root.dark ? 0.2 : 0.14)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.kind !== "call" ? "" : root.card.failed ? "phone_missed" : root.card.outgoing ? "call_made" : "call_received"
                    size: Theme.sizeIconSmall
                    tone: callRow.status
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "callTitle"
                    Layout.fillWidth: true
                    text: root.kind === "call" ? root.card.title : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.sans(14, Font.Bold, 0)
                    color: root.ink
                }
                Label {
                    objectName: "callLine"
                    text: root.kind === "call" ? root.card.line : ""
                    textFormat: Text.PlainText
                    font: Theme.sans(12, Font.Normal, 0)
                    color: Theme.fade(root.ink, 0.7)
                }
            }
            KitIcon {
                glyph: root.kind === "call" && root.card.video ? "videocam" : "call"
                tone: Theme.fade(root.ink, 0.6)
            }
        }
    }
}
