pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// "Tampilkan di kalender": a tick per category on a copy of the hidden set; "Terapkan" answers
// the copy, closing otherwise changes nothing.
VeltoSheet {
    id: root

    property var categories: []
    property var hidden: []

    signal applied(var hidden)

    function ask(categories: var, hidden: var) {
        root.categories = categories;
        root.hidden = hidden.slice();
        root.open();
    }
    function toggle(key: string) {
        const at = root.hidden.indexOf(key);
        const next = root.hidden.slice();
        if (at >= 0)
            next.splice(at, 1);
        else
            next.push(key);
        root.hidden = next;
    }

    objectName: "calendarFilter"
    maxHeight: parent ? parent.height * 0.8 : implicitHeight

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: "Tampilkan di kalender"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            TextLinkButton {
                objectName: "calendarFilterAll"
                text: "Semua"
                // With nothing hidden every category already shows.
                enabled: root.hidden.length > 0
                onClicked: root.hidden = []
            }
        }
        Repeater {
            model: root.categories

            RowLayout {
                id: row

                required property var modelData

                Layout.fillWidth: true
                spacing: Theme.spaceM

                CalendarCategoryIcon {
                    glyph: row.modelData.glyph
                    tone: row.modelData.tone
                    side: 32
                }
                Label {
                    Layout.fillWidth: true
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                    // The tick box beside it carries the name.
                    Accessible.ignored: true
                }
                KitCheckRow {
                    objectName: "calendarFilter_" + row.modelData.key
                    Accessible.name: row.modelData.label
                    checked: root.hidden.indexOf(row.modelData.key) < 0
                    onClicked: root.toggle(row.modelData.key)
                }
            }
        }
        AccentButton {
            objectName: "calendarFilterApply"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceM
            Layout.bottomMargin: Theme.spaceXl
            text: "Terapkan"
            onClicked: {
                root.applied(root.hidden);
                root.close();
            }
        }
    }
}
