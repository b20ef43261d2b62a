import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor C++ types of this module.
// qmllint disable

// In place of the input while a voice note is recorded: the bin that throws it away, the
// pulsing microphone with the time recorded, and the button that sends it.
RowLayout {
    id: root

    required property VoiceRecording voice

    spacing: Theme.spaceS

    KitToolButton {
        objectName: "cancelRecording"
        font.family: Theme.iconFamily
        font.pixelSize: Theme.sizeIcon
        text: "delete_outline"
        Material.foreground: VeltoColors.bad
        ToolTip.visible: hovered
        ToolTip.text: "Batalkan rekaman"
        Accessible.name: "Batalkan rekaman"
        onClicked: root.voice.cancel()
    }
    RecDot {
        objectName: "recordingDot"
        // In the error colour of the palette as bright as the chat's, whatever the program's.
        tone: root.voice.conv?.look.bad ?? VeltoColors.bad
    }
    Label {
        objectName: "recordingTime"
        Layout.fillWidth: true
        text: "Merekam… " + root.voice.elapsed
        textFormat: Text.PlainText
        color: VeltoColors.text
    }
    KitRoundButton {
        id: sendVoiceNote

        objectName: "sendVoiceNote"
        implicitWidth: 48
        implicitHeight: 48
        font.family: Theme.iconFamily
        font.pixelSize: Theme.sizeIcon
        text: Theme.iconSend
        Material.background: VeltoTheme.brandOrange
        Material.foreground: Theme.textOnAccent
        ToolTip.visible: hovered
        ToolTip.text: "Kirim pesan suara"
        Accessible.name: "Kirim pesan suara"
        onClicked: root.voice.toggle()
    }
}
