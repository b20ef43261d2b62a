pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
        menu.popup();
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
                objectName: "peopleInvite"
                spacing: 6
                padding: 8
                Accessible.role: Accessible.Button
                Accessible.name: "Undang"
                Accessible.onPressAction: root.invite()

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
            text: "Menunggu persetujuan (" + root.room.waitingGuests.length + ")"
            textFormat: Text.PlainText
            font: Theme.sans(14, Font.DemiBold, 0)
            color: MeetRoomColors.badge
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.room.isModerator ? root.room.waitingGuests : []

            delegate: Rectangle {
                id: guest

                required property var modelData

                Layout.fillWidth: true
                implicitHeight: 56
                radius: 14
                color: Qt.alpha(MeetRoomColors.badge, 0.16)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 8
                    spacing: 10

                    Rectangle {
                        width: 36
                        height: 36
                        radius: 18
                        color: MeetText.avatarColor(guest.modelData.name ?? "")

                        Label {
                            anchors.centerIn: parent
                            text: MeetText.initials(guest.modelData.name || "T")
                            textFormat: Text.PlainText
                            font: Theme.sans(12, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: guest.modelData.name || "Tamu"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            text: "Tamu"
                            color: Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                    MeetRoomControl {
                        icon: "close"
                        label: "Tolak " + (guest.modelData.name || "tamu")
                        onActivated: root.room.decideGuest(guest.modelData, false)
                    }
                    MeetRoomControl {
                        icon: "check"
                        label: "Izinkan"
                        active: true
                        onActivated: root.room.decideGuest(guest.modelData, true)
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
            model: (root.room.isModerator ? root.room.waitingGuests.map(g => Object.assign({
                                "waiting": true
                            }, g)) : []).concat(root.room.participants)

            delegate: Rectangle {
                id: row

                required property var modelData
                readonly property bool waiting: row.modelData.waiting === true
                readonly property string shownName: row.waiting ? (row.modelData.name || "Tamu") : row.modelData.name

                width: ListView.view.width
                height: 56
                radius: 14
                color: row.waiting ? Qt.alpha(MeetRoomColors.badge, 0.16) : Qt.alpha(MeetRoomColors.ink, 0)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 10

                    Rectangle {
                        width: 36
                        height: 36
                        radius: 18
                        color: row.waiting ? MeetText.avatarColor(row.modelData.name ?? "") : row.modelData.color

                        Label {
                            anchors.centerIn: parent
                            text: row.waiting ? MeetText.initials(row.modelData.name || "T") : row.modelData.initials
                            textFormat: Text.PlainText
                            font: Theme.sans(12, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: row.shownName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(14, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            text: row.waiting ? "Tamu" : row.modelData.hand ? "✋ Mengangkat tangan" : row.modelData.speaking ? "Sedang berbicara" : row.modelData.role === "host" ? "Host" : row.modelData.role === "moderator" ? "Moderator" : row.modelData.role === "guest" ? "Tamu" : "Peserta"
                            textFormat: Text.PlainText
                            color: row.modelData.hand ? MeetText.roomAccent : Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                    Label {
                        visible: !row.waiting
                        text: row.modelData.micOn ? "mic" : "mic_off"
                        textFormat: Text.PlainText
                        font.family: Theme.iconFamily
                        color: row.modelData.micOn ? MeetRoomColors.qualityExcellent : Qt.alpha(MeetRoomColors.ink, 0.5)
                        Accessible.name: row.modelData.micOn ? "Mikrofon aktif" : "Mikrofon mati"
                    }
                    Label {
                        visible: !row.waiting
                        text: row.modelData.camera ? "videocam" : "videocam_off"
                        textFormat: Text.PlainText
                        font.family: Theme.iconFamily
                        color: row.modelData.camera ? MeetRoomColors.qualityExcellent : Qt.alpha(MeetRoomColors.ink, 0.5)
                        Accessible.name: row.modelData.camera ? "Kamera aktif" : "Kamera mati"
                    }
                    Button {
                        visible: row.waiting
                        text: "close"
                        font.family: Theme.iconFamily
                        flat: true
                        ToolTip.visible: hovered
                        ToolTip.text: "Tolak " + (row.modelData.name || "tamu")
                        Accessible.name: ToolTip.text
                        onClicked: root.room.decideGuest(row.modelData, false)
                    }
                    Button {
                        visible: row.waiting
                        text: "Izinkan"
                        onClicked: root.room.decideGuest(row.modelData, true)
                    }
                }
                TapHandler {
                    enabled: !row.waiting
                    onTapped: {
                        root.close();
                        root.openMenu(row.modelData);
                    }
                }
            }
        }
    }
    Menu {
        id: menu

        property var person: ({})
        readonly property bool mine: menu.person.local === true
        readonly property bool canModerate: root.room.isModerator && !menu.mine

        objectName: "participantMenu"
        // Over the room, also when the sheet was never opened (a long press on a tile).
        parent: root.parent
        // Wide enough for the header and the longest item.
        width: 300

        // Whom the menu is for, and how their connection holds up.
        Item {
            implicitWidth: header.implicitWidth + 32
            implicitHeight: header.implicitHeight + 16

            RowLayout {
                id: header

                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 10

                Rectangle {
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
                    Layout.maximumWidth: 260
                    spacing: 0

                    Label {
                        objectName: "participantMenuName"
                        Layout.fillWidth: true
                        // The user's own name already ends in " (Anda)".
                        text: menu.person.name ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.sans(14, Font.Bold, 0)
                    }
                    Label {
                        objectName: "participantMenuNetwork"
                        text: ({
                                "lost": "Koneksi terputus",
                                "poor": "Jaringan lemah",
                                "good": "Jaringan cukup",
                                "excellent": "Jaringan sangat baik"
                            })[menu.person.quality] ?? "Kualitas jaringan belum diketahui"
                        textFormat: Text.PlainText
                        opacity: 0.7
                    }
                }
            }
        }
        MenuSeparator {}

        MenuItem {
            text: root.room.pinnedIdentity === menu.person.identity ? "Lepas sematan" : "Sematkan untuk saya"
            onTriggered: root.room.participantAction(menu.person.identity, "pin")
        }
        MenuItem {
            visible: !menu.mine
            height: visible ? implicitHeight : 0
            text: "Kirim pesan privat"
            onTriggered: root.chatAsked(menu.person.identity)
        }
        MenuItem {
            visible: root.room.isModerator
            height: visible ? implicitHeight : 0
            text: root.room.spotlightIdentity === menu.person.identity ? "Lepas sorotan (semua)" : "Sorot untuk semua peserta"
            onTriggered: root.room.participantAction(menu.person.identity, "spotlight")
        }
        MenuItem {
            visible: menu.canModerate
            height: visible ? implicitHeight : 0
            text: "Bisukan mikrofon"
            onTriggered: root.room.participantAction(menu.person.identity, "mute")
        }
        MenuItem {
            visible: menu.canModerate
            height: visible ? implicitHeight : 0
            text: "Minta nyalakan mikrofon"
            onTriggered: root.room.participantAction(menu.person.identity, "request_microphone")
        }
        MenuItem {
            visible: menu.canModerate
            height: visible ? implicitHeight : 0
            text: "Minta nyalakan kamera"
            onTriggered: root.room.participantAction(menu.person.identity, "request_camera")
        }
        MenuItem {
            visible: menu.canModerate && menu.person.role !== "moderator" && menu.person.role !== "host" && menu.person.role !== "guest"
            height: visible ? implicitHeight : 0
            text: "Jadikan moderator"
            onTriggered: root.room.participantAction(menu.person.identity, "promote")
        }
        MenuItem {
            visible: menu.canModerate
            height: visible ? implicitHeight : 0
            text: "Keluarkan dari meeting"
            onTriggered: root.removeAsked(menu.person.identity, menu.person.name)
        }
    }
}
