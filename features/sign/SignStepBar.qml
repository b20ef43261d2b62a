import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable
// The four steps of the flow: a bar each, coloured up to the one shown, with its name below.
RowLayout {
    id: root

    property int current: 0
    readonly property var names: ["Rincian", "Penanda tangan", "Posisi", "Kirim"]

    spacing: Theme.spaceS

    Repeater {
        model: 4

        ColumnLayout {
            id: segment

            required property int index

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: "Langkah " + (segment.index + 1) + " dari 4: " + root.names[segment.index] + (segment.index === root.current ? ", aktif" : segment.index < root.current ? ", selesai" : "")

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: segment.index <= root.current ? Theme.accent : VeltoColors.line
            }
            Label {
                Layout.fillWidth: true
                text: root.names[segment.index]
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: segment.index === root.current ? Theme.navCaptionWideBold : Theme.navCaptionWide
                color: segment.index === root.current ? VeltoColors.text : VeltoColors.muted
                Accessible.ignored: true
            }
        }
    }
}
