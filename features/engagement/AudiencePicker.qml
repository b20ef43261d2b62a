pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Chat
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and delegate property used here.
// qmllint disable

// Who may see it: one chip per offered audience, then one for a VeChat group, which asks for the
// group in a sheet. A chip already chosen stays chosen when tapped again.
Flow {
    id: root

    // [{type, ref, label, icon}]; audiences of chat groups get no chip of their own.
    property var options: []
    // The chosen audience, or an empty map.
    property var value: ({})

    signal chosen(var audience)

    readonly property bool groupChosen: root.value?.type === "conversation"

    width: parent ? parent.width : implicitWidth
    spacing: Theme.spaceS

    Repeater {
        model: root.options.filter(a => a.type !== "conversation")

        KitChip {
            id: option

            required property var modelData

            text: option.modelData.label
            glyph: option.modelData.icon
            chosen: root.value?.type === option.modelData.type && (root.value?.ref ?? "") === (option.modelData.ref ?? "")
            onClicked: root.chosen(option.modelData)
        }
    }
    KitChip {
        objectName: "audienceGroup"
        text: root.groupChosen ? root.value.label : "Grup VeChat…"
        glyph: "forum"
        chosen: root.groupChosen
        onClicked: groupSheet.pick()
    }
    ConversationPickerSheet {
        id: groupSheet

        parent: Overlay.overlay
        onPicked: (id, name) => root.chosen({
                type: "conversation",
                ref: id,
                label: name,
                icon: "forum"
            })
    }
}
