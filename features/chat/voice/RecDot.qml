import QtQuick
import Velto.Widgets

// The microphone that pulses while a voice note is recorded: from faint to full and back, each
// way in 900 ms, without end (also under reduced motion: it says that the microphone is open).
KitIcon {
    id: root

    glyph: "mic"
    Accessible.ignored: false
    Accessible.role: Accessible.Indicator
    Accessible.name: "Merekam"

    SequentialAnimation on opacity {
        loops: Animation.Infinite
        running: root.visible

        NumberAnimation {
            from: 0.3
            to: 1.0
            duration: 900
        }
        NumberAnimation {
            from: 1.0
            to: 0.3
            duration: 900
        }
    }
}
