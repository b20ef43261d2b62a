import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// What a bubble holds, by the message's kind: text with links and mentions, a withdrawn line, a
// sticker, a photo, a file or video card, a voice note, a call or meeting record, a shared card
// or a poll question; a caption under media.
ColumnLayout {
    id: root

    required property var row
    required property ConversationScreenState conv
    required property color ink
    // The bubble is dark (light text, kraft accents); its fill; the message text size in pixels.
    property bool dark: false
    property color fill: "transparent"
    property int textSize: 15
    // The list the bubble stands in and the row's place in it: a long text lays out only its
    // pieces near the part on screen. Without a list every piece is laid out.
    property Item view: null
    property real rowY: 0

    readonly property string kind: root.row.kind
    readonly property color soft: Theme.fade(root.ink, 0.7)
    readonly property color faint: Theme.fade(root.ink, 0.6)
    readonly property bool caption: ["image", "video", "file", "story_reply", "post"].indexOf(root.kind) >= 0 && root.row.body.length > 0

    spacing: Theme.spaceXs

    // Withdrawn.
    RowLayout {
        visible: root.kind === "deleted"
        spacing: Theme.spaceXs
        KitIcon {
            glyph: "block"
            size: 14
            tone: root.soft
        }
        Label {
            objectName: "withdrawn"
            text: "Pesan ditarik"
            font.italic: true
            font.pixelSize: root.textSize - 1
            color: root.soft
        }
    }
    // Sticker: from the sticker file cache, as the sticker browser shows it (a sticker seen
    // before is not fetched again, and no second network access is started for it).
    StickerImage {
        id: sticker

        visible: root.kind === "sticker"
        Layout.preferredWidth: 150
        Layout.preferredHeight: 150
        url: root.kind === "sticker" ? root.row.stickerUrl : ""
        Accessible.name: sticker.broken && !sticker.waiting ? "Stiker tidak bisa dimuat" : "Stiker"
    }
    // Photo: the local file while it is being sent, else the attachment through the token path.
    Rectangle {
        id: photoBox

        visible: root.kind === "image"
        Layout.preferredWidth: 240
        Layout.preferredHeight: photo.status === Image.Ready ? Math.min(320, 240 * photo.implicitHeight / Math.max(1, photo.implicitWidth)) : (photo.source.toString().length > 0 && photo.status !== Image.Error ? 180 : 120)
        radius: 10
        color: Theme.fade(root.ink, 0.08)
        clip: true

        Image {
            id: photo

            objectName: "bubblePhoto"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 720
            source: root.kind !== "image" ? "" : root.row.localPath.length > 0 && root.row.localState.length > 0 ? "file://" + root.row.localPath : (root.row.attachmentId.length > 0 ? AuthImage.source(root.conv.attachmentUrl(root.row.attachmentId)) : "")
            // A photo on the server is also the button that opens it.
            Accessible.role: root.row.attachmentId.length > 0 ? Accessible.Button : Accessible.Graphic
            Accessible.name: "Foto dari " + (root.row.mine ? "Anda" : root.row.senderName)
            Accessible.description: root.row.attachmentId.length > 0 ? "Ketuk untuk membuka" : ""
            Accessible.onPressAction: if (root.row.attachmentId.length > 0)
                root.conv.viewImage(root.row.id, photoBox.mapToItem(null, 0, 0, photoBox.width, photoBox.height))
        }
        KitIcon {
            anchors.centerIn: parent
            visible: photo.status === Image.Error || photo.source.toString().length === 0
            glyph: photo.status === Image.Error ? "broken_image" : "image"
            tone: root.faint
        }
        ArcSpinner {
            anchors.centerIn: parent
            visible: photo.status === Image.Loading
            running: visible
            width: 22
            height: 22
            stroke: 2
            tone: root.faint
            backdrop: Qt.tint(root.fill, photoBox.color)
        }
        // While the photo is sent: a veil with a ring of the part already sent.
        Rectangle {
            anchors.fill: parent
            visible: root.row.localState === "sending" && root.row.progress > 0
            color: Theme.mediaVeil

            Canvas {
                id: uploadRing

                readonly property real progress: root.row.progress

                objectName: "photoUploadRing"
                anchors.centerIn: parent
                width: 40
                height: 40
                Accessible.role: Accessible.ProgressBar
                Accessible.name: root.row.percent + "%"
                onProgressChanged: uploadRing.requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    ctx.lineWidth = 3;
                    ctx.strokeStyle = Theme.fade(Theme.white, 0.3);
                    ctx.beginPath();
                    ctx.arc(20, 20, 17, 0, 2 * Math.PI);
                    ctx.stroke();
                    ctx.strokeStyle = Theme.white;
                    ctx.beginPath();
                    ctx.arc(20, 20, 17, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(0, Math.min(1, uploadRing.progress)));
                    ctx.stroke();
                }
            }
        }
        HoverHandler {
            enabled: root.row.attachmentId.length > 0
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            enabled: root.row.attachmentId.length > 0
            // The viewer flies in from where the thumbnail sits in the window.
            onTapped: root.conv.viewImage(root.row.id, photoBox.mapToItem(null, 0, 0, photoBox.width, photoBox.height))
        }
    }
    VideoAttachmentCard {
        visible: root.kind === "video"
        name: root.row.attachmentName.length > 0 ? root.row.attachmentName : "Video"
        size: root.row.attachmentSize
        progress: root.row.localState === "sending" ? root.row.progress : -1
        tappable: root.row.localState !== "sending"
        onTapped: root.conv.openVideo(root.row.id)
    }
    FileCard {
        visible: root.kind === "file"
        name: root.row.attachmentName.length > 0 ? root.row.attachmentName : "Berkas"
        mime: root.row.attachmentMime
        size: root.row.attachmentBytes
        dark: root.dark
        onClicked: root.conv.openAttachment(root.row.id)
    }
    Label {
        visible: root.kind === "file" && (root.row.localState === "queued" || root.row.localState === "failed")
        text: root.row.localState === "queued" ? "(menunggu koneksi)" : "(gagal)"
        textFormat: Text.PlainText
        font.pointSize: Theme.labelSmall.pointSize
        color: root.soft
    }
    // A voice note still on its way: until it is uploaded it has nothing to play, and a failed
    // one keeps the share it reached.
    Label {
        objectName: "pendingVoice"
        visible: root.kind === "audio" && root.row.attachmentId.length === 0
        text: "🎤 Pesan suara " + (root.row.localState === "queued" ? "(menunggu koneksi)" : "(mengunggah " + root.row.percent + "%)")
        textFormat: Text.PlainText
        font.pixelSize: root.textSize
        color: root.ink
    }
    // Another file still on its way.
    RowLayout {
        objectName: "pendingFile"
        visible: root.kind === "localFile"
        spacing: Theme.spaceXs
        KitIcon {
            glyph: "attach_file"
            size: 16
            tone: root.ink
        }
        Label {
            Layout.maximumWidth: 240
            text: (root.row.attachmentName.length > 0 ? root.row.attachmentName : "Berkas") + " " + (root.row.localState === "queued" ? "(menunggu koneksi)" : root.row.localState === "failed" ? "(gagal)" : "(mengunggah " + root.row.percent + "%)")
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: root.textSize - 1
            color: root.ink
        }
    }
    // Voice note with an attachment: played in the bubble, made only for voice notes.
    Loader {
        active: root.kind === "audio" && root.row.attachmentId.length > 0
        visible: active
        sourceComponent: AudioBubble {
            conv: root.conv
            attachmentId: root.row.attachmentId
            localPath: root.row.localPath
            mine: root.row.mine
            onDark: root.dark
        }
    }
    // Call and meeting records.
    RowLayout {
        visible: root.kind === "meeting_call"
        spacing: Theme.spaceS
        KitIcon {
            glyph: "videocam"
            tone: root.dark ? VeltoColors.kraft : Theme.chatMention
        }
        ColumnLayout {
            spacing: 0
            Label {
                text: root.kind !== "meeting_call" ? "" : root.row.body.length > 0 ? root.row.body : "Panggilan video grup"
                textFormat: Text.PlainText
                font.pixelSize: root.textSize
                font.weight: Font.DemiBold
                color: root.ink
            }
            Label {
                text: "VeChat grup · Ketuk untuk bergabung"
                font: Theme.sans(12, Font.Normal, 0)
                color: root.soft
            }
        }
    }
    KitButton {
        objectName: "joinButton"
        visible: root.kind === "meeting_call" && root.row.joinUrl.length > 0
        text: "Gabung"
        glyph: "videocam"
        fill: VeltoTheme.brandOrange
        ink: Theme.white
        buttonHeight: 40
        onClicked: root.conv.openLink(root.row.joinUrl)
    }
    // Documents, assets, colleagues, story replies and call records.
    ChatCard {
        objectName: "chatCard"
        visible: root.row.card !== undefined
        card: root.row.card ?? null
        conv: root.conv
        ink: root.ink
        dark: root.dark
    }
    // A place, once or live.
    Loader {
        active: root.kind === "location"
        visible: active
        sourceComponent: LocationBubble {
            messageId: root.row.id
            metadata: root.row.meta ?? ({})
            body: root.row.body
            mine: root.row.mine
            ink: root.ink
        }
    }
    // A poll of the engagement module.
    Loader {
        active: root.kind === "linkedPoll"
        visible: active
        sourceComponent: LinkedPollBubble {
            pollId: String(root.row.meta?.engagePollId ?? "")
            title: root.row.body
            metadata: root.row.meta ?? ({})
            ink: root.ink
            dark: root.dark
        }
    }
    // An in-chat poll, voted on in place.
    Loader {
        active: root.kind === "poll"
        visible: active
        sourceComponent: ChatPoll {
            messageId: root.row.id
            question: root.row.body
            poll: root.row.poll ?? ({})
            conv: root.conv
            ink: root.ink
            dark: root.dark
            textSize: root.textSize
        }
    }
    // A social post shared into the chat: the community's own card, loaded by address because
    // the community feature builds on the chat.
    Loader {
        active: root.kind === "post"
        visible: active
        Component.onCompleted: {
            if (root.kind === "post")
                setSource("qrc:/qt/qml/Velto/Social/SharedPostCard.qml", {
                        "post": root.row.post ?? ({}),
                        "ink": root.ink,
                        "dark": root.dark
                    });
        }
    }
    // Text (and the caption under media): escaped rich text built by the model, in pieces.
    // The text sits in a plain frame that the layout sizes: wrapped rich text reports the
    // width it was last wrapped to as its natural width, and a layout that saw that width
    // change each time it set it would lay the bubble out again and again. The frame passes on
    // only the text's height for the width it was given. A long body fills the widest bubble;
    // each of its pieces is laid out only while it is near the list's window.
    Item {
        id: textArea

        readonly property var pieces: root.kind === "text" || root.caption ? root.row.pieces ?? [] : []
        readonly property bool single: textArea.pieces.length <= 1
        // Line height in pixels and the letters of a line: how a piece not yet laid out is
        // guessed to stand.
        readonly property real lineStep: root.textSize * 1.62
        readonly property int perLine: Math.max(1, Math.floor(textArea.width / (root.textSize * 0.5)))
        // The stretch of the text, in its own coordinates, within one window's height of the
        // part of the list on screen; everything when there is no list. Worked out once here, so
        // that scrolling costs each piece a comparison.
        readonly property var seen: {
            const v = root.view;
            if (v === null || textArea.single || !pieceColumn.placed)
                return [-Infinity, Infinity];
            // Read so that the stretch follows scrolling and moves of the row.
            if (isNaN(v.contentY + v.height + root.rowY + textArea.y))
                return [-Infinity, Infinity];
            const at = textArea.mapToItem(v, 0, 0).y;
            return [-at - v.height, -at + 2 * v.height];
        }

        Layout.fillWidth: true
        Layout.maximumWidth: 520
        // The unwrapped copy below gives a short text's real width.
        Layout.preferredWidth: textArea.single ? Math.ceil(naturalText.implicitWidth) : 520
        implicitHeight: textArea.single ? singleText.implicitHeight : pieceColumn.implicitHeight
        visible: root.kind === "text" || root.caption
        // A column built while the row stood hidden (a re-used row, a page under a viewer) has
        // not placed its pieces yet.
        onVisibleChanged: {
            if (textArea.visible && !textArea.single)
                pieceColumn.forceLayout();
        }

        // A text of one piece, as most are, stands alone.
        Label {
            id: singleText

            objectName: textArea.single ? "messageText" : ""
            visible: textArea.single
            width: parent.width
            text: textArea.single && textArea.pieces.length === 1 ? textArea.pieces[0].text : ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            color: root.ink
            font.pixelSize: root.textSize
            lineHeight: 1.35
        }
        Column {
            id: pieceColumn

            // Until the column has placed its pieces, and the list the row, they all stand at
            // the top, near or not: the stretch on screen is read once both are done.
            property bool placed: false

            width: parent.width
            onPositioningComplete: placeLater.restart()

            // A turn of the event loop later, when the list has placed the row too; gone with
            // the column if the row goes first.
            Timer {
                id: placeLater

                interval: 0
                onTriggered: pieceColumn.placed = true
            }

            Repeater {
                model: textArea.single ? [] : textArea.pieces

                delegate: Item {
                    id: slot

                    required property var modelData
                    required property int index
                    // The height the piece had when it was last laid out; -1 before.
                    property real known: -1
                    // By the guess, not the height: laying the piece out changes that.
                    readonly property real guess: (slot.modelData.lines + Math.ceil(slot.modelData.chars / textArea.perLine)) * textArea.lineStep
                    readonly property bool near: pieceColumn.placed ? slot.y + slot.guess > textArea.seen[0] && slot.y < textArea.seen[1] : slot.index === 0

                    width: pieceColumn.width
                    height: piece.item ? piece.item.implicitHeight : (slot.known >= 0 ? slot.known : slot.guess)

                    Loader {
                        id: piece

                        width: parent.width
                        active: slot.near
                        sourceComponent: Label {
                            objectName: "messageText"
                            // Never narrower than this while the bubble has no width yet: text
                            // laid out at no width breaks at every letter, and a long piece
                            // takes long to break so. A text that needs less is one line in it.
                            width: Math.max(slot.width, 100)
                            text: slot.modelData.text
                            textFormat: Text.RichText
                            wrapMode: Text.Wrap
                            color: root.ink
                            font.pixelSize: root.textSize
                            lineHeight: 1.35
                            onImplicitHeightChanged: slot.known = implicitHeight
                            Component.onCompleted: slot.known = implicitHeight
                        }
                    }
                }
            }
        }
        // One link: the whole text opens it (in the feature that claims it, the meeting join
        // page, or through the link policy).
        TapHandler {
            enabled: root.row.singleLink.length > 0
            onTapped: root.conv.openLink(root.row.singleLink)
        }
        HoverHandler {
            cursorShape: root.row.singleLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }
    // A game-room invitation: the games feature's own card, loaded by address because games
    // build on the chat.
    Loader {
        id: gameInvite

        active: root.row.gameInvite !== undefined
        visible: active
        Layout.preferredWidth: 270
        Layout.preferredHeight: gameInvite.item ? gameInvite.item.implicitHeight : 0
        Component.onCompleted: {
            if (root.row.gameInvite !== undefined)
                setSource("qrc:/qt/qml/Velto/Games/GameInviteCard.qml", {
                        "code": root.row.gameInvite.code,
                        "game": root.row.gameInvite.game,
                        "ink": root.ink,
                        "fill": Theme.fade(root.ink, 0.08),
                        "accent": Theme.gameAccent
                    });
        }
    }
    Label {
        id: naturalText

        visible: false
        Layout.maximumWidth: 0
        Layout.maximumHeight: 0
        text: textArea.single && textArea.pieces.length === 1 ? textArea.pieces[0].text : ""
        textFormat: Text.RichText
        font.pixelSize: root.textSize
        lineHeight: 1.35
    }
    ChatFilesCard {
        visible: root.row.files !== undefined
        files: root.row.files ?? []
        conv: root.conv
        ink: root.ink
        dark: root.dark
    }
}
