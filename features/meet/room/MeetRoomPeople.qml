pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter resolves neither Qt's enums nor the members of the participants' maps.
// qmllint disable

// Who is in the room and who waits to come in; a row opens that person's menu.
Drawer {
    id: root

    required property MeetRoomScreenState room

    signal inviteAsked
    signal chatAsked(string to)
    signal removeAsked(string identity, string name)

    function invite() {
        root.close();
        root.inviteAsked();
    }

    // The participant menu for one person (also opened by a long press on a tile).
    function openMenu(person: var) {
        menu.person = person;
        menu.open();
    }

    edge: Qt.BottomEdge
    // On a wide window the sheet stands in a centred column; its dim still covers the window.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    height: parent ? parent.height * 0.75 : 0
    Overlay.modal: MeetRoomScrim {}

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        anchors.topMargin: 0
        spacing: Theme.spaceS

        MeetRoomHandle {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true

                Label {
                    text: "Peserta"
                    font: Theme.titleMedium
                    color: MeetText.roomText
                }
                Label {
                    text: root.room.participants.length + " orang di ruang"
                    textFormat: Text.PlainText
                    color: Qt.alpha(MeetText.roomText, 0.7)
                }
            }
            Row {
                id: invite

                objectName: "peopleInvite"
                spacing: 6
                padding: 8
                Accessible.role: Accessible.Button
                Accessible.name: "Undang"
                Accessible.onPressAction: root.invite()
                activeFocusOnTab: true
                Keys.onReturnPressed: root.invite()
                Keys.onEnterPressed: root.invite()
                Keys.onSpacePressed: root.invite()
                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: invite.activeFocus
                    radius: 12
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "person_add_alt_1"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIconSmall
                    color: MeetText.roomAccent
                    Accessible.ignored: true
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Undang"
                    font: Theme.sans(14, Font.DemiBold, 0)
                    color: MeetText.roomAccent
                    Accessible.ignored: true
                }
                TapHandler {
                    onTapped: root.invite()
                }
            }
        }
        Label {
            visible: root.room.isModerator && root.room.waitingGuests.length > 0
            Layout.bottomMargin: 6 - parent.spacing
            text: "Menunggu persetujuan (" + root.room.waitingGuests.length + ")"
            textFormat: Text.PlainText
            font: Theme.sans(14, Font.DemiBold, 0)
            color: MeetRoomColors.mark
            Accessible.role: Accessible.Heading
        }
        Repeater {
            // Counts, not the lists: the room's lists are new on every repaint (each second), and
            // a list as the model would make every row anew each time (losing the keyboard's
            // place and the scroll).
            model: root.room.isModerator ? root.room.waitingGuests.length : 0

            delegate: Rectangle {
                id: guest

                required property int index
                readonly property var modelData: root.room.waitingGuests[guest.index] ?? ({})
                readonly property string name: guest.modelData.name ?? ""

                objectName: "waitingGuest"
                Layout.fillWidth: true
                // 8 below each card, 8 more after the last one.
                Layout.bottomMargin: 8 - parent.spacing + (guest.index === root.room.waitingGuests.length - 1 ? 8 : 0)
                implicitHeight: guestRow.implicitHeight + 16
                radius: 14
                color: MeetRoomColors.markFill

                RowLayout {
                    id: guestRow

                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 8
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 10

                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: 18
                        color: MeetText.avatarColor(guest.name)
                        Accessible.ignored: true

                        Label {
                            anchors.centerIn: parent
                            text: MeetText.initials(guest.name || "T")
                            textFormat: Text.PlainText
                            font: Theme.sans(12, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: guest.name || "Tamu"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            readonly property string since: UiKit.relativeTime(String(guest.modelData.createdAt ?? ""))

                            width: parent.width
                            text: since.length > 0 ? "Tamu · " + since : "Tamu"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                    RoundIconButton {
                        objectName: "guestDeny"
                        glyph: "close"
                        fill: Theme.transparent
                        ink: MeetRoomColors.deny
                        outlineWidth: 0
                        tooltip: "Tolak " + (guest.name || "tamu")
                        onClicked: root.room.decideGuest(guest.modelData, false)
                    }
                    AbstractButton {
                        id: admit

                        objectName: "guestAdmit"
                        implicitHeight: Math.max(40, label.implicitHeight + 2 * Theme.spaceS)
                        implicitWidth: label.implicitWidth + 24
                        Accessible.role: Accessible.Button
                        Accessible.name: "Izinkan"
                        onClicked: root.room.decideGuest(guest.modelData, true)

                        background: Rectangle {
                            radius: height / 2
                            color: MeetRoomColors.admit
                            opacity: admit.down ? 0.85 : 1
                        }
                        contentItem: Label {
                            id: label

                            text: "Izinkan"
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomBackground
                        }
                    }
                }
            }
        }
        Label {
            text: "Di dalam meeting (" + root.room.participants.length + ")"
            textFormat: Text.PlainText
            font: Theme.sans(14, Font.DemiBold, 0)
            color: MeetText.roomText
            Accessible.role: Accessible.Heading
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: root.room.participants.length

            delegate: Item {
                id: row

                required property int index
                readonly property var modelData: root.room.participants[row.index] ?? ({})

                objectName: "participantRow"
                width: ListView.view.width
                height: 56
                Accessible.role: Accessible.Button
                Accessible.name: row.modelData.name ?? ""
                Accessible.onPressAction: row.openMenu()
                activeFocusOnTab: true
                Keys.onReturnPressed: row.openMenu()
                Keys.onEnterPressed: row.openMenu()
                Keys.onSpacePressed: row.openMenu()

                function openMenu() {
                    root.close();
                    root.openMenu(row.modelData);
                }

                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: row.activeFocus
                    radius: 12
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }

                RowLayout {
                    anchors.fill: parent
                    spacing: 10

                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: 18
                        color: row.modelData.color
                        Accessible.ignored: true

                        Label {
                            anchors.centerIn: parent
                            text: row.modelData.initials
                            textFormat: Text.PlainText
                            font: Theme.sans(13, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            width: parent.width
                            text: row.modelData.hand ? "✋ Mengangkat tangan" : row.modelData.speaking ? "Sedang berbicara" : row.modelData.role === "host" ? "Host" : row.modelData.role === "moderator" ? "Moderator" : row.modelData.role === "guest" ? "Tamu" : "Peserta"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: row.modelData.hand ? MeetRoomColors.hand : Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                    Row {
                        spacing: 6

                        KitIcon {
                            objectName: "weakNetwork"
                            visible: row.modelData.quality === "poor" || row.modelData.quality === "lost"
                            glyph: "signal_cellular_alt_1_bar"
                            size: 18
                            tone: MeetRoomColors.deny
                            Accessible.ignored: false
                            Accessible.name: "Jaringan lemah"
                        }
                        KitIcon {
                            glyph: row.modelData.micOn ? "mic" : "mic_off"
                            size: 18
                            tone: row.modelData.micOn ? MeetRoomColors.admit : MeetRoomColors.idle
                            Accessible.ignored: false
                            Accessible.name: row.modelData.micOn ? "Mikrofon aktif" : "Mikrofon mati"
                        }
                        KitIcon {
                            glyph: row.modelData.camera ? "videocam" : "videocam_off"
                            size: 18
                            tone: row.modelData.camera ? MeetRoomColors.admit : MeetRoomColors.idle
                            Accessible.ignored: false
                            Accessible.name: row.modelData.camera ? "Kamera aktif" : "Kamera mati"
                        }
                        KitIcon {
                            glyph: "more_vert"
                            size: 18
                            tone: MeetRoomColors.idle
                        }
                    }
                }
                TapHandler {
                    onTapped: row.openMenu()
                }
            }
        }
    }
    // The participant menu: a room sheet like the others, dark, one row per action with its
    // icon; removing comes last, in the room's warning colour.
    Drawer {
        id: menu

        property var person: ({})
        readonly property bool mine: menu.person.local === true
        readonly property bool canModerate: root.room.isModerator && !menu.mine
        readonly property var actions: [{
                "key": "pin",
                "glyph": "push_pin",
                "text": root.room.pinnedIdentity === menu.person.identity ? "Lepas sematan" : "Sematkan untuk saya",
                "shown": true
            }, {
                "key": "dm",
                "glyph": "lock_outline",
                "text": "Kirim pesan privat",
                "shown": !menu.mine
            }, {
                "key": "spotlight",
                "glyph": "center_focus_strong",
                "text": root.room.spotlightIdentity === menu.person.identity ? "Lepas sorotan (semua)" : "Sorot untuk semua peserta",
                "shown": root.room.isModerator
            }, {
                "key": "mute",
                "glyph": "mic_off",
                "text": "Bisukan mikrofon",
                "shown": menu.canModerate
            }, {
                "key": "request_microphone",
                "glyph": "mic_none",
                "text": "Minta nyalakan mikrofon",
                "shown": menu.canModerate
            }, {
                "key": "request_camera",
                "glyph": "videocam",
                "text": "Minta nyalakan kamera",
                "shown": menu.canModerate
            }, {
                "key": "promote",
                "glyph": "shield",
                "text": "Jadikan moderator",
                "shown": menu.canModerate && menu.person.role !== "moderator" && menu.person.role !== "host" && menu.person.role !== "guest"
            }, {
                "key": "remove",
                "glyph": "person_remove",
                "text": "Keluarkan dari meeting",
                "shown": menu.canModerate,
                "danger": true
            }]

        function choose(key: string) {
            menu.close();
            if (key === "dm")
                root.chatAsked(menu.person.identity);
            else if (key === "remove")
                root.removeAsked(menu.person.identity, menu.person.name);
            else
                root.room.participantAction(menu.person.identity, key);
        }

        objectName: "participantMenu"
        // Over the room, also when the people sheet was never opened (a long press on a tile).
        parent: root.parent
        edge: Qt.BottomEdge
        // On a wide window the sheet stands in a centred column; its dim still covers the window.
        width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
        x: parent ? (parent.width - menu.width) / 2 : 0
        height: parent ? Math.min(rows.implicitHeight + Theme.spaceL, parent.height * 0.9) : 0
        Overlay.modal: MeetRoomScrim {
        }

        background: Rectangle {
            radius: Theme.radiusSheet
            color: MeetText.roomSurface
        }

        Flickable {
            anchors.fill: parent
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: rows

                width: parent.width
                leftPadding: Theme.spaceS
                rightPadding: Theme.spaceS
                bottomPadding: Theme.spaceS

                MeetRoomHandle {
                    width: rows.width - 2 * Theme.spaceS
                }
                // Whom the menu is for, and how their connection holds up.
                RowLayout {
                    width: rows.width - 2 * Theme.spaceS
                    spacing: 10

                    Rectangle {
                        Layout.leftMargin: Theme.spaceS
                        Layout.topMargin: Theme.spaceXs
                        Layout.bottomMargin: Theme.spaceS
                        width: 36
                        height: 36
                        radius: 18
                        color: menu.person.color ?? MeetRoomColors.badge

                        Label {
                            anchors.centerIn: parent
                            text: menu.person.initials ?? ""
                            textFormat: Text.PlainText
                            font: Theme.sans(13, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "participantMenuName"
                            Layout.fillWidth: true
                            // The user's own name already ends in " (Anda)".
                            text: menu.person.name ?? ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            objectName: "participantMenuNetwork"
                            Layout.fillWidth: true
                            text: ({
                                    "lost": "Koneksi terputus",
                                    "poor": "Jaringan lemah",
                                    "good": "Jaringan cukup",
                                    "excellent": "Jaringan sangat baik"
                                })[menu.person.quality] ?? "Kualitas jaringan belum diketahui"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: MeetText.roomText
                            opacity: 0.7
                        }
                    }
                }
                Rectangle {
                    width: rows.width - 2 * Theme.spaceS
                    height: 1
                    color: Qt.alpha(MeetText.roomText, 0.12)
                }
                Repeater {
                    // A count: the rows stay (and keep the keyboard) while the room repaints.
                    model: menu.actions.length

                    delegate: Rectangle {
                        id: action

                        required property int index
                        readonly property var modelData: menu.actions[action.index] ?? ({})
                        readonly property color tone: action.modelData.danger === true ? MeetRoomColors.deny : MeetText.roomText

                        objectName: "participantAction_" + action.modelData.key
                        visible: action.modelData.shown
                        width: rows.width - 2 * Theme.spaceS
                        height: visible ? 48 : 0
                        radius: 12
                        color: hover.hovered || action.activeFocus ? Qt.alpha(MeetText.roomText, 0.08) : Qt.alpha(MeetText.roomText, 0)
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: action.modelData.text
                        Accessible.onPressAction: menu.choose(action.modelData.key)
                        Keys.onReturnPressed: menu.choose(action.modelData.key)
                        Keys.onSpacePressed: menu.choose(action.modelData.key)

                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            width: parent.width - 24
                            spacing: 16

                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: action.modelData.glyph
                                tone: action.tone
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - Theme.sizeIcon - 16
                                text: action.modelData.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: action.tone
                            }
                        }
                        HoverHandler {
                            id: hover
                        }
                        TapHandler {
                            onTapped: menu.choose(action.modelData.key)
                        }
                    }
                }
            }
        }
    }
}
