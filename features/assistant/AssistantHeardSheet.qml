import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// Corrects what the desk heard; the correction is taught to the server and asked again.
VeltoSheet {
    id: root

    property var alternatives: []

    function load(text: string, alternatives: var) {
        field.text = text;
        root.alternatives = alternatives;
    }
    // Untyped on purpose: with a typed parameter here qmllint 6.4 crashes on this file now and then.
    function submit(text) {
        const t = text.trim();
        if (t.length > 0)
            root.closeWith(t);
    }

    objectName: "assistantHeardSheet"
    title: "Betulkan yang terdengar"
    onOpened: if (root.alternatives.length === 0)
        field.forceActiveFocus()

    Text {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        text: "Perbaikan Anda diingat untuk ucapan berikutnya (nama, istilah, singkatan)."
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.ink3
    }
    Text {
        x: Theme.spaceXl
        visible: root.alternatives.length > 0
        text: "Mungkin maksud Anda:"
        font: Theme.bodySmall
        color: VeltoColors.ink3
    }
    Repeater {
        model: root.alternatives

        delegate: MenuRow {
            required property var modelData
            required property int index

            objectName: "assistantHeardReading-" + index
            width: parent ? parent.width : 0
            glyph: "record_voice_over"
            title: modelData
            tappable: true
            // A reading is chosen, not opened: no chevron.
            trailing: Item {}
            onActivated: root.submit(modelData)
        }
    }
    KitTextArea {
        id: field

        objectName: "assistantHeardField"
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        label: "Yang saya maksud"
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
        Keys.onReturnPressed: root.submit(field.text)
    }
    KitButton {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        text: "Kirim"
        glyph: "send"
        fill: Theme.primary
        ink: Theme.textOnPrimary
        onClicked: root.submit(field.text)
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}
