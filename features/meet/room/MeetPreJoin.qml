pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import QtMultimedia
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter resolves neither Qt's enums nor the members of the meeting map.
// qmllint disable

// The check-in page before joining: preview, microphone and camera, audio output, the name.
Rectangle {
    id: root

    required property MeetRoomScreenState room

    signal closeAsked
    signal toast(string message, bool bad)

    color: MeetText.roomBackground
    Component.onCompleted: page.start(root.room.slug, root.room.audioOnly)

    MeetPreJoinState {
        id: page

        onToast: (message, bad) => root.toast(message, bad)
    }
    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column

            x: (parent.width - width) / 2
            y: Theme.spaceL
            width: Math.min(parent.width - 2 * Theme.spaceL, 640)
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true

                KitToolButton {
                    objectName: "prejoinClose"
                    text: "close"
                    ToolTip.visible: hovered
                    ToolTip.text: "Tutup"
                    Accessible.name: "Tutup"
                    onClicked: root.closeAsked()

                    // The style's icon colour is the program's, which the dark page would hide.
                    contentItem: Label {
                        text: "close"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        color: MeetText.roomText
                    }
                }
                Label {
                    text: "shield"
                    font.family: Theme.iconFamily
                    color: MeetText.roomAccent
                }
                Label {
                    Layout.fillWidth: true
                    text: "RUANG PERSIAPAN"
                    font: Theme.groupLabel
                    color: MeetText.roomText
                    Accessible.role: Accessible.Heading
                }
            }
            Rectangle {
                objectName: "prejoinPreview"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(260, Math.min(520, root.height * 0.46))
                radius: 24
                color: MeetText.roomSurface
                clip: true

                CaptureSession {
                    camera: Camera {
                        active: page.previewing && !root.room.joining
                        onErrorOccurred: page.cameraFailed()
                    }
                    videoOutput: page.previewing ? preview : null
                }
                VideoOutput {
                    id: preview

                    anchors.fill: parent
                    visible: page.previewing
                    fillMode: VideoOutput.PreserveAspectCrop
                    transform: Scale {
                        origin.x: preview.width / 2
                        xScale: page.back ? 1 : -1
                    }
                }
                ColumnLayout {
                    anchors.centerIn: parent
                    visible: !page.cam
                    spacing: Theme.spaceS

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 92
                        height: 92
                        radius: 46
                        color: MeetText.avatarColor(nameField.text)

                        Label {
                            anchors.centerIn: parent
                            text: MeetText.initials(nameField.text)
                            textFormat: Text.PlainText
                            font: Theme.sans(32, Font.Bold, 0)
                            color: MeetRoomColors.ink
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Kamera nonaktif"
                        font: Theme.titleSmall
                        color: MeetText.roomText
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Anda tetap dapat bergabung hanya dengan audio."
                        color: Qt.alpha(MeetText.roomText, 0.7)
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: Theme.spaceM
                    visible: !page.mic
                    width: micOff.implicitWidth + 16
                    height: micOff.implicitHeight + 8
                    radius: height / 2
                    color: Qt.alpha(MeetRoomColors.shade, 0.5)

                    Row {
                        id: micOff

                        anchors.centerIn: parent
                        spacing: 4

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "mic_off"
                            size: 16
                            tone: MeetRoomColors.off
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Mikrofon mati"
                            color: MeetRoomColors.off
                        }
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spaceM
                    visible: page.cam
                    width: facing.implicitWidth + 16
                    height: facing.implicitHeight + 8
                    radius: height / 2
                    color: Qt.alpha(MeetRoomColors.shade, 0.5)

                    Label {
                        id: facing

                        anchors.centerIn: parent
                        text: page.back ? "Kamera belakang" : "Kamera depan"
                        textFormat: Text.PlainText
                        color: MeetRoomColors.ink
                    }
                }
                // The buttons stand on a shade that keeps them clear over a bright picture.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 56 + 2 * Theme.spaceL
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Qt.alpha(MeetRoomColors.shade, 0)
                        }
                        GradientStop {
                            position: 1
                            color: Qt.alpha(MeetRoomColors.shade, 0.55)
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.spaceL
                    spacing: Theme.spaceL

                    Repeater {
                        // A count, not the list: the buttons stay (and keep the keyboard) while
                        // what they show changes.
                        model: 3

                        // A button of its own: Tab reaches it with the window's focus ring, and
                        // Space or Enter presses it.
                        delegate: T.AbstractButton {
                            id: round

                            required property int index
                            readonly property var modelData: [{
                                    "name": "prejoinMic",
                                    "icon": page.mic ? "mic" : "mic_off",
                                    "label": page.mic ? "Matikan mikrofon" : "Nyalakan mikrofon",
                                    "off": !page.mic,
                                    "enabled": true
                                }, {
                                    "name": "prejoinCam",
                                    "icon": page.cam ? "videocam" : "videocam_off",
                                    "label": page.cam ? "Matikan kamera" : "Nyalakan kamera",
                                    "off": !page.cam,
                                    "enabled": true
                                }, {
                                    "name": "prejoinFlip",
                                    "icon": "cameraswitch",
                                    "label": "Kamera depan/belakang",
                                    "off": false,
                                    "enabled": page.cam
                                }][round.index]

                            function press() {
                                if (round.index === 0)
                                    page.toggleMic();
                                else if (round.index === 1)
                                    page.toggleCam();
                                else
                                    page.flip();
                            }

                            objectName: round.modelData.name
                            width: 56
                            height: 56
                            enabled: round.modelData.enabled
                            focusPolicy: Qt.TabFocus
                            hoverEnabled: true
                            Accessible.role: Accessible.Button
                            Accessible.name: round.modelData.label
                            Accessible.onPressAction: if (round.enabled)
                                round.press()
                            ToolTip.visible: round.hovered
                            ToolTip.text: round.modelData.label
                            onClicked: round.press()
                            Keys.onReturnPressed: event => {
                                event.accepted = true;
                                if (!event.isAutoRepeat)
                                    round.press();
                            }
                            Keys.onEnterPressed: event => {
                                event.accepted = true;
                                if (!event.isAutoRepeat)
                                    round.press();
                            }

                            background: Rectangle {
                                radius: 28
                                color: round.modelData.off ? MeetRoomColors.leave : Qt.alpha(MeetRoomColors.ink, round.modelData.enabled ? 0.2 : 0.08)

                                Rectangle {
                                    anchors.fill: parent
                                    radius: parent.radius
                                    color: round.down ? Qt.alpha(MeetRoomColors.ink, 0.22) : round.hovered ? Qt.alpha(MeetRoomColors.ink, 0.12) : Theme.transparent
                                }
                            }
                            contentItem: Label {
                                text: round.modelData.icon
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: Theme.iconFamily
                                font.pixelSize: Math.round(round.width * 0.43)
                                color: Qt.alpha(MeetRoomColors.ink, round.modelData.enabled ? 1 : 0.4)
                            }
                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.room.meeting.title ?? "Meeting"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.titleLarge
                color: MeetText.roomText
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spaceS
                Accessible.role: Accessible.StaticText
                Accessible.name: page.presenceText
                Accessible.description: "live"

                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    color: page.presence >= 1 ? MeetRoomColors.qualityExcellent : Qt.alpha(MeetRoomColors.ink, 0.4)
                }
                Label {
                    objectName: "prejoinPresence"
                    text: page.presenceText
                    textFormat: Text.PlainText
                    color: Qt.alpha(MeetText.roomText, 0.8)
                }
            }
            Label {
                Layout.fillWidth: true
                visible: text.trim() !== ""
                text: root.room.meeting.description ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: Qt.alpha(MeetText.roomText, 0.7)
            }
            Label {
                text: "Nama yang terlihat di meeting"
                color: MeetText.roomText
            }
            TextField {
                id: nameField

                // The name the room proposes, and the one it proposed before: a new proposal
                // replaces an empty field or the previous proposal, never a typed name. The text
                // is set, not bound, so that nothing the room repaints overwrites what was typed.
                property string proposed: root.room.defaultName
                property string previous

                Component.onCompleted: {
                    nameField.text = nameField.proposed;
                    nameField.previous = nameField.proposed;
                }

                objectName: "prejoinName"
                Layout.fillWidth: true
                placeholderText: "Nama Anda"
                placeholderTextColor: Qt.alpha(MeetText.roomText, 0.5)
                maximumLength: 100
                color: MeetText.roomText
                leftPadding: 14 + Theme.sizeIconSmall + Theme.spaceS
                rightPadding: 14

                KitIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "badge"
                    size: Theme.sizeIconSmall
                    tone: Qt.alpha(MeetText.roomText, 0.7)
                }

                background: MeetRoomFieldFrame {
                    focused: nameField.activeFocus
                }
                onProposedChanged: {
                    if (nameField.text === "" || nameField.text === nameField.previous)
                        nameField.text = nameField.proposed;
                    nameField.previous = nameField.proposed;
                }
                onAccepted: if (!root.room.joining)
                    join.clicked()
            }
            Label {
                text: "Audio"
                font: Theme.titleSmall
                color: MeetText.roomText
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    // A count: a chip keeps the keyboard while the choice moves.
                    model: page.outputChips.length

                    // A button of its own, as the round ones are.
                    delegate: T.AbstractButton {
                        id: chip

                        required property int index
                        readonly property var modelData: page.outputChips[chip.index] ?? ({})

                        height: 48
                        width: chipRow.implicitWidth + 28
                        focusPolicy: Qt.TabFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.modelData.label
                        Accessible.checkable: true
                        Accessible.checked: chip.modelData.selected
                        Accessible.onPressAction: page.chooseOutput(chip.modelData.id)
                        onClicked: page.chooseOutput(chip.modelData.id)
                        Keys.onReturnPressed: event => {
                            event.accepted = true;
                            if (!event.isAutoRepeat)
                                page.chooseOutput(chip.modelData.id);
                        }
                        Keys.onEnterPressed: event => {
                            event.accepted = true;
                            if (!event.isAutoRepeat)
                                page.chooseOutput(chip.modelData.id);
                        }

                        background: Rectangle {
                            radius: 24
                            color: chip.modelData.selected ? Qt.alpha(MeetText.roomAccent, 0.22) : chip.hovered ? Qt.tint(MeetText.roomSurface, Qt.alpha(MeetRoomColors.ink, 0.06)) : MeetText.roomSurface
                            border.width: 1
                            border.color: chip.modelData.selected ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.12)

                            Behavior on color  {
                                ColorAnimation {
                                    duration: Theme.motionFast
                                }
                            }
                        }
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                        Row {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: 6

                            Label {
                                text: chip.modelData.icon
                                textFormat: Text.PlainText
                                font.family: Theme.iconFamily
                                color: chip.modelData.selected ? MeetText.roomAccent : MeetText.roomText
                            }
                            Label {
                                text: chip.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.bold: chip.modelData.selected
                                color: MeetText.roomText
                            }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "prejoinNotice"
                Layout.fillWidth: true
                visible: root.room.error !== "" || page.notice !== ""
                implicitHeight: noticeText.implicitHeight + 20
                radius: 12
                color: Qt.alpha(MeetRoomColors.off, 0.14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: noticeText.text

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 10

                    Label {
                        text: "error"
                        font.family: Theme.iconFamily
                        color: MeetRoomColors.off
                    }
                    Label {
                        id: noticeText

                        objectName: "prejoinNoticeText"
                        Layout.fillWidth: true
                        text: root.room.error !== "" ? UiKit.friendlyError(root.room.error) : page.notice
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: MeetText.roomText
                    }
                }
            }
            AccentButton {
                id: join

                objectName: "prejoinJoin"
                busy: root.room.joining
                glyph: "login"
                text: root.room.joining ? "Menghubungkan…" : "Gabung sekarang"
                onClicked: {
                    const prefs = page.joinPrefs(nameField.text);
                    if (prefs.name !== undefined)
                        root.room.enter(prefs);
                }
            }
        }
    }
}
