import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor C++ types of this module.
// qmllint disable

// The player inside a voice-note bubble: the round play button and, once loaded, a slider that
// seeks with the elapsed and total time. Nothing is read or fetched before the first press.
RowLayout {
    id: root

    required property ConversationScreenState conv
    property string attachmentId
    property string localPath
    property bool mine
    property bool onDark

    readonly property color ink: root.onDark ? Theme.chatInkOnAccent : Theme.chatInk
    readonly property color fill: root.onDark ? VeltoColors.kraft : Theme.chatInk

    spacing: 4

    VoiceNotePlayer {
        id: player

        conv: root.conv
        attachmentId: root.attachmentId
        localPath: root.localPath
        mine: root.mine
    }
    AbstractButton {
        id: button

        objectName: "voicePlay"
        implicitWidth: 40
        implicitHeight: 40
        enabled: !player.loading
        focusPolicy: Qt.StrongFocus
        ToolTip.visible: hovered
        ToolTip.text: Accessible.name
        Accessible.role: Accessible.Button
        Accessible.name: player.loading ? "Memuat pesan suara" : player.error.length > 0 ? "Coba lagi" : player.playing ? "Jeda" : "Putar pesan suara"
        onClicked: player.toggle()

        background: Rectangle {
            radius: width / 2
            color: root.fill
            border.width: button.visualFocus ? 2 : 0
            border.color: VeltoColors.focus
        }
        contentItem: Item {
            KitIcon {
                anchors.centerIn: parent
                visible: !player.loading
                glyph: player.error.length > 0 ? "refresh" : player.playing ? "pause" : "play_arrow"
                size: 24
                tone: Theme.textOnDark
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: player.loading
                running: visible
                implicitWidth: 18
                implicitHeight: 18
            }
        }
    }
    ColumnLayout {
        Layout.preferredWidth: 224 - 40 - 4
        spacing: 2

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            visible: !player.ready
            implicitHeight: 3
            radius: 1.5
            color: Theme.fade(root.ink, 0.25)
        }
        Slider {
            id: slider

            objectName: "voiceSlider"
            Layout.fillWidth: true
            visible: player.ready
            padding: 6
            implicitHeight: 16
            value: player.fraction
            Accessible.name: "Posisi " + player.positionText + " dari " + player.durationText
            onMoved: player.seek(value)

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 3
                radius: 1.5
                color: Theme.fade(root.ink, 0.25)

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 1.5
                    color: root.fill
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 12
                height: 12
                radius: 6
                color: root.fill
            }
        }
        Label {
            objectName: "voiceText"
            Layout.leftMargin: 6
            text: player.ready ? player.timeText : player.error.length > 0 ? player.error : "Pesan suara"
            textFormat: Text.PlainText
            font.pixelSize: player.ready ? 11 : 12
            color: Theme.fade(root.ink, 0.75)
        }
    }
}
