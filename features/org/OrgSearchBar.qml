import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Org

// The structure's search: the count of hits, and stepping from one to the next.
RowLayout {
    id: root

    required property OrgStructureState state

    spacing: Theme.spaceS

    KitTextField {
        id: field

        objectName: "orgSearch"
        Layout.fillWidth: true
        hint: "Cari jabatan, unit, atau nama"
        glyph: "search"
        onTextEdited: root.state.query = field.text
        onAccepted: root.state.submit()
    }
    Label {
        objectName: "orgHitCount"
        visible: root.state.hitText.length > 0
        text: root.state.hitText
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.ink3
    }
    RoundIconButton {
        objectName: "orgNextHit"
        visible: root.state.canStep
        glyph: "keyboard_arrow_down"
        tooltip: "Hasil berikutnya"
        Accessible.name: "Hasil berikutnya"
        onClicked: root.state.next()
    }
    RoundIconButton {
        objectName: "orgShowHit"
        visible: root.state.canShow
        glyph: "my_location"
        tooltip: "Tampilkan"
        Accessible.name: "Tampilkan"
        onClicked: root.state.submit()
    }
}
