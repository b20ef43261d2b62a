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
    // The chat's own look: plain colours and a whole text size, none of them measured from the
    // row, so a change of look lays the rows out once.
    readonly property ChatLook look: root.conv.look
    readonly property bool sticker: root.row.kind === "sticker"
    readonly property color fill: root.sticker ? "transparent" : (root.mine ? root.look.bubbleMine : root.look.bubbleOther)
    // A sticker has no bubble: its time stands on the wallpaper, in the page's text colour.
    readonly property bool darkBubble: root.sticker ? root.look.dark : (root.mine ? root.look.mineDark : root.look.otherDark)
    readonly property color ink: root.sticker ? root.look.text : (root.mine ? root.look.mineInk : root.look.otherInk)
    readonly property color meta: Theme.fade(root.ink, 0.55)
    readonly property font metaFont: Theme.sans(10.5, Font.Normal, 0)
    // Around a sticker, or a photo or video without a caption, the frame is slim.
    readonly property real padSide: root.row.mediaOnly ? 4 : 11
    readonly property real padTop: root.row.mediaOnly ? 4 : 7
    readonly property real padBottom: root.row.mediaOnly ? 4 : 6
    readonly property color failColour: root.darkBubble ? Theme.chatFailOnDark : Theme.chatFail
    readonly property bool pill: root.row.reactions.length > 0

    // Names, stripes and icons: the kraft colour on a dark bubble, the given colour on a light one.
    function accentOn(light: color): color {
        return root.darkBubble ? VeltoColors.kraft : light;
    }

    // Dragging a stored bubble to the right answers it: past 60 the reply is armed, the travel
    // stops at 90, and on release the bubble springs back.
    property real swipeOffset: 0
    readonly property bool swipeArmed: root.swipeOffset > 60

    objectName: "message-" + root.row.id
    implicitHeight: column.implicitHeight + (root.row.grouped ? 2 : 8) + (root.pill ? 14 : 0)
    transform: Translate {
        id: appearShift
    }
    // A new message's row slides and fades in, once; a row built again or re-used for a message
    // scrolled back into view shows it at once.
    // Whether the row has shown its message for a frame: look changes animate from then on.
    property bool settled: false

    function enter() {
        settleLater.restart();
        appear.complete();
        if (!root.row.entering)
            return;
        root.conv.entered(root.row.enterKey);
        if (!Theme.motionReduced)
            appear.restart();
    }
    Component.onCompleted: root.enter()

    // A turn of the event loop after the row took its message; gone with the row.
    Timer {
        id: settleLater

        interval: 0
        onTriggered: root.settled = true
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
            color: root.look.chip

            // The line's own width, measured apart from the label: a wrapped label's natural width
            // is not a steady thing to size it by.
            TextMetrics {
                id: systemMetrics

                font: systemText.font
                text: root.row.system ? root.row.body : ""
            }
            Label {
                id: systemText

                anchors.centerIn: parent
                width: Math.min(Math.ceil(systemMetrics.advanceWidth) + 1, root.width * 0.8 - 2 * Theme.spaceM)
                // Only a system line: any other body here would be wrapped, unseen, at one pixel.
                text: root.row.system ? root.row.body : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.sans(12, Font.Normal, 0)
                color: root.look.muted
            }
        }
        // The photo and the bubble, bottom-aligned on the sender's side. Placed by hand rather
        // than by a row layout: the bubble's width follows only its content and the list's
        // width, so laying out the column never re-lays the bubble's content inside it (a text
        // that rewraps there would ask the column for another pass, and another).
        Item {
            id: bubbleRow

            // The photo's column and its gap in a group, on the other side's messages.
            readonly property real lead: root.row.showAvatar ? 28 + 6 : 0

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !root.row.system
            implicitHeight: Math.max(bubble.height, root.row.showAvatar ? 28 : 0)
            transform: Translate {
                x: root.swipeOffset
            }

            Item {
                visible: root.row.showAvatar
                x: root.mine ? bubbleRow.width - width : 0
                y: bubbleRow.height - height
                width: 28
                height: 28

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
                x: root.mine ? bubbleRow.width - bubbleRow.lead - width : bubbleRow.lead
                y: bubbleRow.height - height
                width: Math.min(implicitWidth, root.width * 0.78, root.width - 2 * Theme.spaceL - bubbleRow.lead)
                height: implicitHeight
                implicitWidth: Math.max(inner.implicitWidth, 60) + 2 * root.padSide
                implicitHeight: inner.implicitHeight + root.padTop + root.padBottom
                radius: 18
                color: root.fill
                border.width: root.row.highlighted ? 2 : 0
                border.color: VeltoTheme.brandOrange
                // The highlight's border comes and goes smoothly on a row that goes on showing
                // the same message. The fill changes at once, as the page around it does when
                // the chat's look changes: a fill still fading when its row was re-used for
                // another message showed a dark bubble turning light.
                Behavior on border.width {
                    enabled: root.settled
                    NumberAnimation {
                        duration: Theme.motionNormal
                    }
                }

                // The bottom corner on the sender's side is nearly square (Qt 6.4 rounds all
                // four corners alike); left out while the highlight's border runs round the box.
                Rectangle {
                    visible: !root.sticker && !root.row.highlighted
                    // Placed, not anchored: a reused row that changes sides would keep the width
                    // that two anchors at once stretched it to.
                    x: root.mine ? parent.width - width : 0
                    y: parent.height - height
                    width: 18
                    height: 18
                    radius: 6
                    color: bubble.color
                }

                ColumnLayout {
                    id: inner

                    x: root.padSide
                    y: root.padTop
                    width: bubble.width - 2 * x
                    spacing: 3

                    Label {
                        visible: root.row.showSender
                        Layout.fillWidth: true
                        text: root.row.senderName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.sans(12.5, Font.Bold, 0)
                        // Lifted towards white on a dark bubble, where the name colours are dim.
                        color: root.darkBubble ? Qt.tint(root.row.senderColor, Theme.fade(Theme.white, 0.45)) : root.row.senderColor
                    }
                    // Reply quote.
                    Rectangle {
                        objectName: "replyQuote"
                        visible: root.row.replyId !== undefined
                        Layout.fillWidth: true
                        // Wide enough for the sender and a few words even in a short bubble, as
                        // wide as its text up to a limit (the bubble's own cap still holds). The
                        // text is measured on one line: a wrapped label's natural width follows the
                        // width it was given, and the quote would narrow itself frame by frame.
                        implicitWidth: Math.max(180, Math.min(Math.ceil(Math.max(replySenderMetrics.advanceWidth, replyPreviewMetrics.advanceWidth)) + 14, 280))
                        implicitHeight: quote.implicitHeight + 8
                        radius: 6
                        color: Theme.fade(root.ink, 0.08)

                        Rectangle {
                            width: 3
                            height: parent.height
                            radius: 1
                            color: root.accentOn(VeltoTheme.brandOrange)
                        }
                        ColumnLayout {
                            id: quote

                            x: 9
                            y: 4
                            width: parent.width - 13
                            spacing: 0
                            Label {
                                id: replySenderText

                                Layout.fillWidth: true
                                text: root.row.replySender ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.sans(12, Font.Bold, 0)
                                color: root.accentOn(Theme.chatMention)
                            }
                            Label {
                                id: replyPreviewText

                                Layout.fillWidth: true
                                text: root.row.replyPreview ?? ""
                                textFormat: Text.PlainText
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                wrapMode: Text.Wrap
                                font: Theme.sans(12.5, Font.Normal, 0)
                                color: Theme.fade(root.ink, 0.8)
                            }
                        }
                        TextMetrics {
                            id: replySenderMetrics

                            font: replySenderText.font
                            text: replySenderText.text
                        }
                        TextMetrics {
                            id: replyPreviewMetrics

                            font: replyPreviewText.font
                            text: replyPreviewText.text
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
                        dark: root.darkBubble
                        textSize: root.look.fontSize
                        fill: root.fill
                        view: root.ListView.view
                        rowY: root.y
                    }
                    // Meta: edited, waiting, failed, time, ticks.
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 3

                        Label {
                            visible: root.row.edited
                            text: "diedit · "
                            font: root.metaFont
                            color: root.meta
                        }
                        Label {
                            visible: root.row.localState === "queued"
                            text: "menunggu koneksi · "
                            font.pointSize: root.metaFont.pointSize
                            font.italic: true
                            color: root.meta
                        }
                        Label {
                            objectName: "failedMark"
                            visible: root.row.localState === "failed"
                            text: "gagal · ketuk untuk ulang · "
                            font: root.metaFont
                            color: root.failColour
                        }
                        Label {
                            text: root.row.time
                            textFormat: Text.PlainText
                            font: root.metaFont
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
                            baseTone: root.darkBubble ? Theme.fade(Theme.chatInkOnAccent, 0.6) : Theme.chatTick
                        }
                    }
                    RowLayout {
                        objectName: "seenBy"
                        visible: root.row.seenBy
                        spacing: 3

                        KitIcon {
                            glyph: "visibility"
                            size: 13
                            tone: root.meta
                            Accessible.ignored: true
                        }
                        Label {
                            text: "Dilihat " + root.row.readCount + " orang"
                            textFormat: Text.PlainText
                            font: Theme.sans(11, Font.DemiBold, 0)
                            color: root.meta
                        }
                        TapHandler {
                            onTapped: root.conv.showReceipts(root.row.id)
                        }
                    }
                }
                // Reactions pill.
                Rectangle {
                    objectName: "reactionsPill"
                    visible: root.pill
                    // Hangs 12 below the bubble, 6 in from the sender's side.
                    y: parent.height + 12 - height
                    x: root.mine ? parent.width - width - 6 : 6
                    implicitWidth: pillText.implicitWidth + 12
                    implicitHeight: pillText.implicitHeight + 4
                    radius: height / 2
                    color: root.look.surface
                    border.color: root.look.line
                    Accessible.name: root.row.reactionsLabel

                    Label {
                        id: pillText

                        anchors.centerIn: parent
                        text: root.row.reactions
                        textFormat: Text.PlainText
                        font: Theme.emoji(12)
                        color: root.look.text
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
        }
    }
}
