import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// Another call or the recorder holds the microphone: keep talking there, or join the room's own
// voice chat all the same.
VeltoSheet {
    id: root

    property GameVoice voice

    objectName: "gameVoiceBusySheet"
    title: "Panggilan lain sedang berjalan"

    Label {
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceL
        text: "Panggilan VeChat / Meet (atau perekam) sedang memakai mikrofon. Kamu bisa tetap mengobrol lewat panggilan itu sambil main — suaranya terus berjalan di latar. Atau pakai obrolan suara khusus room game ini."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.bodyMedium
    }
    Column {
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceXl
        spacing: Theme.spaceS

        KitButton {
            width: parent.width - Theme.spaceXl * 2
            fill: Theme.primary
            ink: Theme.textOnPrimary
            glyph: "call"
            text: "Tetap pakai panggilan itu"
            onClicked: root.close()
        }
        KitButton {
            width: parent.width - Theme.spaceXl * 2
            glyph: "headset_mic"
            text: "Gabung suara room game"
            onClicked: {
                root.close();
                root.voice.reconnect();
            }
        }
    }
}
