import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter resolves neither Qt's enums nor the members of the room's maps.
// qmllint disable

// The meeting room: the pre-join page, the status pages, or the connected room with its top bar,
// stage, banners, reactions, captions and control bar.
Rectangle {
    id: root

    // {slug, audio, direct, remember, invite, notice}
    required property var args
    readonly property bool inRoom: session.phase === "connected" && session.hasRoom
    property bool backPressed: false

    function close() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/");
    }

    // Speaker or earpiece, unless the machine offers outputs to choose from.
    function audioRoute() {
        if (session.audioOutputs.length > 1)
            outputPicker.open();
        else
            session.audioRoute();
    }

    // The leave question; filled in as it opens, as the role may have changed during the meeting.
    function confirmLeave() {
        leaveDialog.message = session.isModerator ? "Meeting tetap berjalan untuk peserta lain. Gunakan \"Akhiri untuk semua\" di menu Lainnya untuk menutup ruang." : "Anda dapat bergabung kembali selama meeting berlangsung.";
        leaveDialog.open();
    }

    // A back action (Escape, the back key, a mouse's back button) never closes a connected room
    // by itself: it asks to leave, as the leave control does. Elsewhere it goes on to the window.
    // The question may still be fading out from an answer a moment ago: a new back asks again
    // (opened is false from the moment it starts to close).
    function backAsked() {
        if (!session.backAllowed() && !leaveDialog.opened)
            root.confirmLeave();
    }

    function transcriptionInfo() {
        hostConfirm.ask(session.serverTxActive ? "Transkripsi aktif" : "Transkripsi menunggu server", "Host menyalakan transkripsi untuk meeting ini. Saat mikrofon Anda menyala, ucapan Anda diubah menjadi teks di server Velto dan disimpan sebagai bahan notulensi (" + session.serverTxLines + " baris sejauh ini). Audio tidak disimpan. Matikan mikrofon bila tidak ingin dicatat.", "Mengerti", false, null);
    }

    objectName: "meetRoomScreen"
    color: MeetText.roomBackground
    focus: true
    Component.onCompleted: session.start(root.args)
    // The pre-join page's name field had the keys; the room takes them so Escape reaches it.
    onInRoomChanged: if (root.inRoom)
        root.forceActiveFocus()
    // The key's press is kept from the window's back; the question opens on its release, as a
    // dialog opened on the press would close again on that same release. A release whose press
    // closed a dialog is not a new back.
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
            return;
        root.backPressed = !session.backAllowed();
        event.accepted = root.backPressed;
    }
    Keys.onReleased: event => {
        if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
            return;
        event.accepted = root.backPressed;
        if (root.backPressed && !event.isAutoRepeat)
            root.backAsked();
        root.backPressed = false;
    }

    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: root.backAsked()
    }
    // Every other way out of a connected room (the sidebar, Alt+Left, the window's back) asks
    // the same question.
    LeaveGuard {
        id: roomGuard

        active: root.inRoom
        onAsked: root.confirmLeave()
    }
    // A closing sheet or dialog hands the keys to the window's content, past the room; the room
    // takes them back so that the next Escape still asks before leaving.
    Connections {
        function onActiveFocusItemChanged() {
            if (root.inRoom && root.Window.activeFocusItem === root.Window.contentItem)
                root.forceActiveFocus();
        }

        target: root.Window.window
    }

    MeetRoomScreenState {
        id: session

        objectName: "roomState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onInviteRequested: (meeting, moderator, notice) => Qt.callLater(() => {
                    if (session.phase === "connected")
                        inviteSheet.openFor(meeting, moderator, "", notice);
                })
    }
    // The page lives only while it shows: its presence poll and camera end with it.
    Loader {
        anchors.fill: parent
        active: session.phase === "prejoin"

        sourceComponent: MeetPreJoin {
            room: session
            onCloseAsked: root.close()
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
    }
    MeetRoomStatus {
        anchors.fill: parent
        visible: session.phase !== "prejoin" && !root.inRoom
        room: session
        onCloseAsked: root.close()
        onResultsAsked: results.openFor(session.slug, session.meeting.title ?? "")
    }
    ColumnLayout {
        objectName: "roomConnected"
        anchors.fill: parent
        visible: root.inRoom
        spacing: 0

        // Top bar: title, recording mark, count and running time; people and chat shortcuts.
        MeetRoomTopBar {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.topMargin: 6
            Layout.rightMargin: 4
            Layout.bottomMargin: 4
            room: session
            onAudioAsked: root.audioRoute()
            onPeopleAsked: people.open()
            onChatAsked: {
                chat.to = "";
                chat.open();
            }
            onInfoAsked: root.transcriptionInfo()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The stage starts below the banners so they never hide a tile's marks.
            MeetRoomStage {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.top: banners.height > 0 ? banners.bottom : parent.top
                room: session
                onMenuAsked: person => people.openMenu(person)
            }
            // Banners.
            Column {
                id: banners

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.topMargin: 6
                // Each banner keeps its own space below it.
                spacing: 0

                Item {
                    width: parent.width
                    height: reconnecting.height + 6
                    visible: session.reconnecting

                    Rectangle {
                        id: reconnecting

                        objectName: "roomReconnecting"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: reconnectRow.implicitWidth + 28
                        height: reconnectRow.implicitHeight + 18
                        radius: 12
                        color: Qt.alpha(MeetRoomColors.shade, 0.72)
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: "Koneksi terputus — menyambungkan ulang…"

                        Row {
                            id: reconnectRow

                            anchors.centerIn: parent
                            spacing: 8

                            // The style's own inset would leave a dot of 14 px; the ring fills it.
                            BusyIndicator {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14
                                height: 14
                                padding: 0
                                Material.accent: MeetRoomColors.ink
                                running: session.reconnecting
                            }
                            Label {
                                text: "Koneksi terputus — menyambungkan ulang…"
                                font: Theme.sans(13, Font.DemiBold, 0)
                                color: MeetRoomColors.ink
                            }
                        }
                    }
                }
                MeetRoomBanner {
                    objectName: "roomWaitingBanner"
                    visible: session.isModerator && session.newGuest.id !== undefined
                    mark: "avatar"
                    avatarColor: MeetText.avatarColor(session.newGuest.name ?? "")
                    avatarInitials: MeetText.initials(session.newGuest.name || "T")
                    text: session.newGuest.name || "Tamu"
                    subtitle: session.waitingCount <= 1 ? "Menunggu untuk bergabung" : "Menunggu untuk bergabung · +" + (session.waitingCount - 1) + " lainnya"
                    tappable: true
                    onTapped: people.open()
                    rejectTip: "Tolak " + (session.newGuest.name || "Tamu")
                    acceptLabel: "Izinkan"
                    acceptColor: MeetRoomColors.admit
                    onRejected: session.decideGuest(session.newGuest, false)
                    onAccepted: session.decideGuest(session.newGuest, true)
                }
                MeetRoomBanner {
                    objectName: "roomMediaRequest"
                    visible: session.mediaRequest.kind !== undefined
                    icon: session.mediaRequest.media === "camera" ? "videocam" : "mic"
                    text: (session.mediaRequest.from ?? "Moderator") + " meminta Anda menyalakan " + (session.mediaRequest.media === "camera" ? "kamera" : "mikrofon")
                    subtitle: "Perangkat hanya aktif setelah Anda menyetujui."
                    rejectLabel: "Tolak"
                    acceptLabel: "Izinkan"
                    onRejected: session.clearMediaRequest()
                    onAccepted: {
                        const camera = session.mediaRequest.media === "camera";
                        session.clearMediaRequest();
                        if (camera && !session.camEnabled)
                            session.toggleCam();
                        else if (!camera && !session.micEnabled)
                            session.toggleMic();
                    }
                }
                MeetRoomBanner {
                    objectName: "roomTxPrompt"
                    visible: session.txPrompt && session.isModerator && !session.serverTxEnabled
                    icon: "record_voice_over"
                    text: "Aktifkan notulensi otomatis?"
                    subtitle: "Server Velto mentranskripsi ucapan setiap peserta untuk notulensi AI. Semua peserta melihat tanda \"Transkripsi aktif\"; audio tidak disimpan."
                    rejectLabel: "Nanti"
                    acceptLabel: "Aktifkan"
                    acceptEnabled: !session.txBusy
                    onRejected: session.dismissTxPrompt()
                    onAccepted: session.setServerTranscription(true)
                }
                MeetRoomBanner {
                    objectName: "roomHands"
                    visible: session.hands.length > 0
                    mark: "hand"
                    tone: Qt.tint(MeetText.roomSurface, Qt.alpha(MeetText.roomAccent, 0.22))
                    icon: "front_hand"
                    text: session.handTitle
                    subtitle: session.onlyMyHand ? "Host akan melihat permintaan bicara Anda." : "Ketuk untuk melihat peserta"
                    rejectLabel: session.onlyMyHand ? "Turunkan" : ""
                    onRejected: session.toggleHand()
                    tappable: true
                    onTapped: people.open()
                }
            }
            // Floating reactions; touches pass through. The room's list is read again on every
            // repaint of the room: kept in a model of their own by key, the reactions already on
            // their way keep rising, and only a new key (a new reaction, or one moved up a lane)
            // starts from the bottom.
            Item {
                id: reactionLayer

                function sync() {
                    const wanted = session.reactions;
                    const keys = wanted.map(r => r.key);
                    for (let i = floatingReactions.count - 1; i >= 0; --i) {
                        if (!keys.includes(floatingReactions.get(i).key))
                            floatingReactions.remove(i);
                    }
                    const shown = [];
                    for (let i = 0; i < floatingReactions.count; ++i)
                        shown.push(floatingReactions.get(i).key);
                    wanted.forEach((r, lane) => {
                        if (!shown.includes(r.key))
                            floatingReactions.append({
                                "key": r.key,
                                "emoji": r.emoji,
                                "name": r.name,
                                "lane": lane
                            });
                    });
                }

                anchors.fill: parent
                enabled: false
                Component.onCompleted: reactionLayer.sync()

                Connections {
                    target: session

                    function onChanged() {
                        reactionLayer.sync();
                    }
                }
                ListModel {
                    id: floatingReactions
                }
                Repeater {
                    model: floatingReactions

                    delegate: Column {
                        id: floating

                        required property string emoji
                        required property string name
                        required property int lane
                        property real t: 0
                        // The rise eases out along the standard curve; the sway and fade follow t.
                        property real eased: 0
                        readonly property real rise: Theme.motionReduced ? 0.2 : floating.eased

                        objectName: "floatingReaction"
                        x: ((floating.lane % 5) * 0.16 + 0.08) * reactionLayer.width + (Theme.motionReduced ? 0 : Math.sin(2 * Math.PI * floating.t) * 10)
                        y: reactionLayer.height - height - (floating.rise * reactionLayer.height * 0.6 + 20)
                        opacity: floating.t < 0.75 ? 1 : Math.max(0, 1 - (floating.t - 0.75) / 0.25)
                        spacing: 2

                        ParallelAnimation {
                            running: true

                            NumberAnimation {
                                target: floating
                                property: "t"
                                from: 0
                                to: 1
                                duration: 3200
                            }
                            NumberAnimation {
                                target: floating
                                property: "eased"
                                from: 0
                                to: 1
                                duration: 3200
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                            }
                        }

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: floating.emoji
                            textFormat: Text.PlainText
                            font: Theme.sans(38, Font.Normal, 0)
                            Accessible.ignored: true
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: who.implicitWidth + 16
                            height: who.implicitHeight + 4
                            radius: height / 2
                            color: Qt.alpha(MeetRoomColors.shade, 0.54)

                            Label {
                                id: who

                                anchors.centerIn: parent
                                text: floating.name
                                textFormat: Text.PlainText
                                font: Theme.sans(11, Font.DemiBold, 0)
                                color: MeetRoomColors.ink
                            }
                        }
                    }
                }
            }
            // Captions, the last three lines.
            Rectangle {
                objectName: "roomCaptions"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.bottomMargin: 10
                visible: session.captionsOn && session.captionLines.length > 0
                enabled: false
                height: captionColumn.implicitHeight + 20
                radius: 14
                color: Qt.alpha(MeetRoomColors.shade, 0.72)
                Accessible.role: Accessible.StaticText
                Accessible.name: "Teks langsung"
                Accessible.description: "live"

                Column {
                    id: captionColumn

                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    anchors.topMargin: 10
                    spacing: 4

                    Repeater {
                        model: session.captionLines

                        delegate: Label {
                            required property var modelData

                            width: captionColumn.width
                            // Names and words are escaped: the line is styled, its content is not markup.
                            text: "<b><font color=\"" + MeetText.roomAccent + "\">" + session.escaped(modelData.name) + "  </font></b>" + session.escaped(modelData.text)
                            textFormat: Text.StyledText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            font: Theme.sans(14.5, Font.Normal, 0)
                            lineHeight: 1.35
                            color: MeetRoomColors.ink
                        }
                    }
                }
            }
        }
        MeetRoomBar {
            objectName: "roomBar"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 4
            Layout.bottomMargin: 10
            room: session
            onReactionsAsked: reactionSheet.open()
            onMoreAsked: more.open()
            onLeaveAsked: root.confirmLeave()
        }
    }
    MeetRoomReactions {
        id: reactionSheet

        room: session
    }
    MeetRoomMore {
        id: more

        objectName: "roomMenu"
        room: session
        onChatAsked: {
            chat.to = "";
            chat.open();
        }
        onPeopleAsked: people.open()
        onInviteAsked: inviteSheet.openFor(session.meeting, session.isModerator, "", "")
        onResultsAsked: results.openFor(session.slug, session.meeting.title ?? "")
        onRecordAsked: {
            if (!session.recording) {
                recordingMode.open();
                return;
            }
            hostConfirm.ask("Hentikan rekaman?", "Rekaman akan difinalisasi dan dikirim ke VelDrive.", "Hentikan", false, () => session.stopRecording());
        }
        onAudioAsked: root.audioRoute()
        onEndAsked: hostConfirm.ask("Akhiri meeting untuk semua?", "Ruang akan ditutup permanen, peserta dikeluarkan, dan tidak dapat bergabung kembali melalui tautan ini.", "Akhiri meeting", true, () => session.endForAll())
    }
    // The room's other questions: stopping the recording, ending for everyone.
    MeetRoomConfirm {
        id: hostConfirm

        property var onYes: null

        function ask(title: string, message: string, label: string, danger: bool, yes: var) {
            hostConfirm.title = title;
            hostConfirm.message = message;
            hostConfirm.confirmLabel = label;
            hostConfirm.destructive = danger;
            hostConfirm.onYes = yes;
            hostConfirm.open();
        }

        objectName: "roomHostConfirm"
        onAnswered: confirmed => {
            if (confirmed && hostConfirm.onYes)
                hostConfirm.onYes();
        }
    }
    MeetRoomRecordingMode {
        id: recordingMode

        room: session
    }
    MeetResultsSheet {
        id: results

        Overlay.modal: MeetRoomScrim {}
    }
    MeetRoomOutputs {
        id: outputPicker

        room: session
    }
    MeetRoomChat {
        id: chat

        objectName: "roomChat"
        room: session
    }
    MeetRoomPeople {
        id: people

        objectName: "roomPeople"
        room: session
        onInviteAsked: inviteSheet.openFor(session.meeting, session.isModerator, "", "")
        onChatAsked: to => {
            chat.to = to;
            chat.open();
        }
        onRemoveAsked: (identity, name) => hostConfirm.ask("Keluarkan " + name + "?", "Peserta akan dikeluarkan dan tidak dapat bergabung lagi ke meeting ini.", "Keluarkan", true, () => session.participantAction(identity, "remove"))
    }
    MeetRoomConfirm {
        id: leaveDialog

        objectName: "roomLeaveDialog"
        title: "Tinggalkan meeting?"
        confirmLabel: "Tinggalkan"
        onAnswered: confirmed => {
            if (!confirmed) {
                roomGuard.cancel();
                return;
            }
            session.leave();
            // A way out held by the guard (the sidebar, the mouse's back button) goes on;
            // otherwise back. With nowhere to go back to, the room stays and shows that the user
            // has left.
            if (roomGuard.pending)
                roomGuard.proceed();
            else if (VeltoOneAppState.router)
                VeltoOneAppState.router.pop();
        }
    }
    MeetInviteSheet {
        id: inviteSheet

        Overlay.modal: MeetRoomScrim {}

        onChatInvite: meeting => chatInvite.openFor(meeting)
    }
    MeetChatInviteSheet {
        id: chatInvite

        Overlay.modal: MeetRoomScrim {}

        onToast: message => toasts.show(message, false, "", null)
    }
    ToastHost {
        id: toasts

        objectName: "roomToasts"
    }
}
