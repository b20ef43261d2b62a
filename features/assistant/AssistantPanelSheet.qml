import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The panel composer: two or three characters and one question for them to discuss.
VeltoSheet {
    id: root

    property var sheets: ({})
    property alias question: field.text

    signal toggle(string id)

    objectName: "assistantPanelSheet"
    title: "Diskusi panel"

    Text {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        text: root.sheets.panelNote || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        color: VeltoColors.text
    }
    Flow {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        spacing: Theme.spaceS
        topPadding: Theme.spaceS
        bottomPadding: Theme.spaceS

        // By position: chips made anew on every change of the desk would drop the keyboard's
        // place.
        Repeater {
            model: (root.sheets.looks || []).length

            delegate: KitChip {
                required property int index
                readonly property var modelData: root.sheets.looks[index] || ({})

                objectName: "assistantPanelChip-" + modelData.id
                text: modelData.name + " · " + modelData.role
                badge: modelData.initial
                badgeTone: modelData.accent
                badgeInk: modelData.onAccent
                chosen: modelData.inPanel
                onClicked: root.toggle(modelData.id)
            }
        }
    }
    Text {
        objectName: "assistantPanelStatus"
        x: Theme.spaceXl
        text: root.sheets.panelStatus || ""
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font: Theme.bodySmall
        color: root.sheets.panelReady ? VeltoColors.ink3 : VeltoColors.warn
    }
    KitTextArea {
        id: field

        objectName: "assistantPanelQuestion"
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        label: "Pertanyaan untuk panel"
        hint: "Mis. Bagaimana memulai digitalisasi arsip dinas dengan anggaran terbatas?"
        wrapMode: TextArea.Wrap
        font: Theme.bodyMedium
        color: VeltoColors.text
        // Tab moves on to the next control instead of typing a tab character.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                event.accepted = true;
                field.nextItemInFocusChain(event.key === Qt.Key_Tab).forceActiveFocus(event.key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason);
            }
        }
    }
    KitButton {
        objectName: "assistantPanelStart"
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        text: "Mulai diskusi"
        glyph: "forum"
        fill: Theme.primary
        ink: Theme.textOnPrimary
        enabled: root.sheets.panelReady && field.text.trim().length > 0
        onClicked: root.closeWith(field.text.trim())
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}
