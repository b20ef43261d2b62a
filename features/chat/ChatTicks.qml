import QtQuick
import Velto.Core
import Velto.Widgets

// The delivery mark of a message: a clock while sending, one check when sent, two when
// delivered, two blue ones when read.
KitIcon {
    id: root

    required property int tick
    property color baseTone: VeltoColors.faint

    glyph: root.tick === 0 ? "schedule" : (root.tick === 1 ? "done" : "done_all")
    size: root.tick === 0 ? 14 : 15
    tone: root.tick >= 3 ? Theme.readTick : root.baseTone
    Accessible.ignored: false
    Accessible.name: root.tick === 0 ? "Mengirim" : (root.tick === 1 ? "Terkirim" : (root.tick === 2 ? "Diterima" : "Dibaca"))
}
