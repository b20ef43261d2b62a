import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// One choice of a list where exactly one is chosen: a round mark, the title and a subtitle.
MenuRow {
    id: root

    property bool chosen: false

    glyph: root.chosen ? "radio_button_checked" : "radio_button_unchecked"
    tone: root.chosen ? VeltoColors.tabDark : VeltoColors.faint
    tappable: true
    last: true
    // The round mark says it all: no chevron.
    trailing: Component {
        Item {
        }
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.title
    Accessible.checked: root.chosen
}
