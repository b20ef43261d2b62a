pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The labels of a note: a field for a new one and a chip per label; "Simpan label" answers the
// chosen ones in the order chosen.
VeltoSheet {
    id: root

    property var choices: []
    property var chosen: []

    signal saved(var labels)

    function ask(choices: var, chosen: var) {
        root.choices = choices.slice();
        root.chosen = chosen.slice();
        root.open();
    }
    function toggle(label: string) {
        const at = root.chosen.indexOf(label);
        const next = root.chosen.slice();
        if (at >= 0)
            next.splice(at, 1);
        else
            next.push(label);
        root.chosen = next;
    }

    objectName: "noteLabels"
    title: "Label"

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        KitTextField {
            objectName: "noteNewLabel"
            Layout.fillWidth: true
            label: "Label baru"
            hint: "mis. Proyek, Rapat — tekan Enter"
            onAccepted: {
                const label = text.trim();
                text = "";
                if (label === "")
                    return;
                if (root.choices.indexOf(label) < 0)
                    root.choices = [label].concat(root.choices);
                if (root.chosen.indexOf(label) < 0)
                    root.chosen = root.chosen.concat([label]);
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: root.choices

                KitChip {
                    required property string modelData

                    text: modelData
                    glyph: root.chosen.indexOf(modelData) >= 0 ? "check" : ""
                    chosen: root.chosen.indexOf(modelData) >= 0
                    onClicked: root.toggle(modelData)
                }
            }
        }
        AccentButton {
            objectName: "noteLabelsSave"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            text: "Simpan label"
            onClicked: {
                root.saved(root.chosen);
                root.close();
            }
        }
    }
}
