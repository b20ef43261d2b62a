import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The answer of a drop-down question: the options in the kit's drop-down.
KitComboBox {
    id: root

    // The question field this control answers for: its question, answer, files and fill state.
    required property Item field

    objectName: "dropdown_" + root.field.q.id
    model: root.field.q.options.map(o => o.label)
    displayText: currentIndex >= 0 ? currentText : "Pilih…"
    currentIndex: {
        for (let i = 0; i < root.field.q.options.length; ++i)
            if (root.field.q.options[i].id === root.field.answer)
                return i;
        return -1;
    }
    Accessible.name: root.field.q.title || "Pilihan"
    onActivated: index => root.field.fill.chooseOption(root.field.q.id, root.field.q.options[index].id)
}
