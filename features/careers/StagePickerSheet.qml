import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Pindah tahap": every stage but the current one.
VeltoSheet {
    id: root

    property var options: []

    signal chosen(string stage)

    parent: Overlay.overlay
    title: "Pindah tahap"

    Column {
        width: root.width

        Repeater {
            model: root.options

            MenuRow {
                id: option

                required property var modelData

                width: parent.width
                glyph: option.modelData.glyph
                tone: option.modelData.color
                title: option.modelData.label
                subtitle: option.modelData.subtitle
                tappable: true
                onActivated: {
                    root.close();
                    root.chosen(option.modelData.key);
                }
            }
        }
    }
}
