pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One message of the history: the day chip above it, the sender's photo and name in a group,
// the bubble with its reply quote, content, time, edit, pending and failed marks and ticks, the
// seen-by line and the reactions pill. Right click or long press opens the menu; a double click
// gives a heart; a click on a failed message sends it again.
Item {
    id: root

    // The row's data (ConversationMessageModel::rowData).
    required property var row
    required property ConversationScreenState conv

    // A right click on the message: its menu opens at the pointer (scene coordinates).
    signal menuAskedAt(string id, point at)

    readonly property bool mine: root.row.mine
    readonly property color fill: root.row.kind === "sticker" ? "transparent" : (root.mine ? VeltoColors.accentChat : VeltoColors.surface)
    // The own bubble is dark in the light theme and light in the dark one; the others follow
    // the theme's surface.
    readonly property bool darkBubble: root.mine !== VeltoColors.isDark
    readonly property color ink: root.mine ? (root.darkBubble ? Theme.chatInkOnAccent : Theme.chatInk) : VeltoColors.text
    readonly property color meta: Theme.fade(root.ink, 0.55)
    readonly property color failColour: root.darkBubble ? Theme.chatFailOnDark : Theme.chatFail
    readonly property bool pill: root.row.reactions.length > 0

    // Dragging a stored bubble to the right answers it: past 60 the reply is armed, the travel
    // stops at 90, and on release the bubble springs back.
    property real swipeOffset: 0
    readonly property bool swipeArmed: root.swipeOffset > 60

    objectName: "message-" + root.row.id
    implicitHeight: column.implicitHeight + (root.row.grouped ? 2 : 8) + (root.pill ? 14 : 0)
    transform: Translate {
        id: appearShift
    }
    // A row slides and fades in once, when it is created.
    Component.onCompleted: {
        if (!Theme.motionReduced)
            appear.start();
    }

    ParallelAnimation {
        id: appear

        NumberAnimation {
            target: root
            property: "opacity"
            from: 0
            to: 1
            duration: 220
        }
        NumberAnimation {
            target: appearShift
            property: "y"
            from: root.implicitHeight * 0.08
            to: 0
            duration: 220
            easing.type: Easing.OutCubic
        }
    }
    MessageSwipe {
        anchors.fill: parent
        message: root
    }

    ColumnLayout {
        id: column

        y: root.row.grouped ? 2 : 8
        width: parent.width
        spacing: Theme.spaceXs

        // Day separator.
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spaceS
            visible: root.row.newDay
            implicitWidth: dayText.implicitWidth + 2 * Theme.spaceM
            implicitHeight: dayText.implicitHeight + Theme.spaceXs * 2
            radius: Theme.radiusTag
            color: root.conv.look.chip

            Label {
                id: dayText

                anchors.centerIn: parent
                text: root.row.dayLabel
                textFormat: Text.PlainText
                font: Theme.caption
                color: root.conv.look.muted
                Accessible.role: Accessible.Heading
            }
        }
        // A system line has no bubble.
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width * 0.8
            visible: root.row.system
            implicitWidth: systemText.implicitWidth + 2 * Theme.spaceM
            implicitHeight: systemText.implicitHeight + Theme.spaceXs * 2
            radius: 8
            color: VeltoColors.surface2

            Label {
                id: systemText

                anchors.centerIn: parent
                width: Math.min(implicitWidth, root.width * 0.8 - 2 * Theme.spaceM)
                text: root.row.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: VeltoColors.muted
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !root.row.system
            spacing: 6
            layoutDirection: root.mine ? Qt.RightToLeft : Qt.LeftToRight
            transform: Translate {
                x: root.swipeOffset
            }

            Item {
                visible: root.row.showAvatar
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 28
                implicitHeight: 28

                ChatAvatar {
                    visible: !root.row.grouped
                    source: root.conv.avatarUrl(root.row.senderId)
                    name: root.row.senderName
                    size: 28
                }
            }
            Rectangle {
                id: bubble

                objectName: "bubble"
                Layout.maximumWidth: root.width * 0.78
                implicitWidth: Math.max(inner.implicitWidth, 60) + (root.row.kind === "sticker" ? 8 : 22)
                implicitHeight: inner.implicitHeight + (root.row.kind === "sticker" ? 8 : 13)
                radius: 18
                color: root.fill
                border.width: root.row.highlighted ? 2 : 0
                border.color: VeltoColors.accentChat
                Behavior on border.width {
                    NumberAnimation {
                        duration: Theme.motionNormal
                    }
                }

                ColumnLayout {
                    id: inner

                    x: root.row.kind === "sticker" ? 4 : 11
                    y: root.row.kind === "sticker" ? 4 : 7
                    width: bubble.width - 2 * x
                    spacing: 3

                    Label {
                        visible: root.row.showSender
                        Layout.fillWidth: true
                        text: root.row.senderName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                        color: root.row.senderColor
                    }
                    // Reply quote.
                    Rectangle {
                        objectName: "replyQuote"
                        visible: root.row.replyId !== undefined
                        Layout.fillWidth: true
                        // Wide enough for the sender and a few words even in a short bubble, as
                        // wide as its text up to a limit (the bubble's own cap still holds).
                        implicitWidth: Math.max(180, Math.min(quote.implicitWidth + 13, 280))
                        implicitHeight: quote.implicitHeight + 8
                        radius: 6
                        color: Theme.fade(root.ink, 0.08)

                        Rectangle {
                            width: 3
                            height: parent.height
                            radius: 1
                            color: root.mine ? VeltoColors.kraft : VeltoColors.accentChat
                        }
                        ColumnLayout {
                            id: quote

                            x: 9
                            y: 4
                            width: parent.width - 13
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                text: root.row.replySender ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.bold: true
                                color: root.mine ? VeltoColors.kraft : Theme.chatMention
                            }
                            Label {
                                Layout.fillWidth: true
                                text: root.row.replyPreview ?? ""
                                textFormat: Text.PlainText
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                wrapMode: Text.Wrap
                                color: Theme.fade(root.ink, 0.8)
                            }
                        }
                        TapHandler {
                            onTapped: root.conv.scrollToMessage(root.row.replyId ?? "")
                        }
                    }
                    MessageContent {
                        Layout.fillWidth: true
                        row: root.row
                        conv: root.conv
                        ink: root.ink
                    }
                    // Meta: edited, waiting, failed, time, ticks.
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 3

                        Label {
                            visible: root.row.edited
                            text: "diedit · "
                            font.pointSize: Theme.labelSmall.pointSize
                            color: root.meta
                        }
                        Label {
                            visible: root.row.localState === "queued"
                            text: "menunggu koneksi · "
                            font.pointSize: Theme.labelSmall.pointSize
                            font.italic: true
                            color: root.meta
                        }
                        Label {
                            objectName: "failedMark"
                            visible: root.row.localState === "failed"
                            text: "gagal · ketuk untuk ulang · "
                            font.pointSize: Theme.labelSmall.pointSize
                            color: root.failColour
                        }
                        Label {
                            text: root.row.time
                            textFormat: Text.PlainText
                            font.pointSize: Theme.labelSmall.pointSize
                            color: root.meta
                        }
                        KitIcon {
                            visible: root.mine && root.row.localState === "failed"
                            glyph: "error"
                            size: 14
                            tone: root.failColour
                            Accessible.name: "Gagal terkirim"
                        }
                        ChatTicks {
                            visible: root.mine && root.row.localState !== "failed"
                            tick: root.row.tick
                            baseTone: root.mine ? Theme.fade(Theme.chatInkOnAccent, 0.6) : Theme.chatTick
                        }
                    }
                    Label {
                        objectName: "seenBy"
                        visible: root.row.seenBy
                        text: "Dilihat " + root.row.readCount + " orang"
                        textFormat: Text.PlainText
                        font.pointSize: Theme.labelSmall.pointSize
                        font.weight: Font.DemiBold
                        color: root.meta

                        TapHandler {
                            onTapped: root.conv.showReceipts(root.row.id)
                        }
                    }
                }
                // Reactions pill.
                Rectangle {
                    objectName: "reactionsPill"
                    visible: root.pill
                    y: parent.height - 6
                    x: root.mine ? parent.width - width - 6 : 6
                    implicitWidth: pillText.implicitWidth + 12
                    implicitHeight: pillText.implicitHeight + 4
                    radius: height / 2
                    color: VeltoColors.surface
                    border.color: VeltoColors.line
                    Accessible.name: root.row.reactionsLabel

                    Label {
                        id: pillText

                        anchors.centerIn: parent
                        text: root.row.reactions
                        textFormat: Text.PlainText
                        font.family: Theme.emojiFamily
                        color: VeltoColors.text
                    }
                    TapHandler {
                        onTapped: root.conv.showReactions(root.row.id)
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: root.conv.tapMessage(root.row.id)
                    onDoubleTapped: root.conv.heart(root.row.id)
                    onLongPressed: root.conv.openMenu(root.row.id)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => root.menuAskedAt(root.row.id, eventPoint.scenePosition)
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
