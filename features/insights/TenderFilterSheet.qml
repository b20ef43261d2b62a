import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the view uses them as QML does.
// qmllint disable

// The radar's detailed filters: sources, phases, method, sectors, deadline, fiscal year, the
// value range in millions, the agency and the region. finished carries the new filters in their
// order, [{key, value}] ("Terapkan"), none ("Reset"), or undefined when the sheet was dismissed.
VeltoSheet {
    id: root

    // Opens the sheet on the filters given.
    function openWith(filters: var) {
        edit.start = filters;
        minField.text = edit.minValue;
        maxField.text = edit.maxValue;
        agencyField.text = edit.agency;
        regionField.text = edit.region;
        root.open();
    }

    objectName: "tenderFilterSheet"
    title: "Filter radar tender"
    openFraction: 0.85

    TenderFilterState {
        id: edit
    }
    // The chips and fields scroll in the sheet's body; the buttons stand under it, always in
    // sight however short the window.
    ColumnLayout {
        id: form

        // The kit's side margins, as the sheet's heading has.
        x: Theme.spaceXl
        width: parent ? parent.width - 2 * Theme.spaceXl : 0
        spacing: Theme.spaceM

        Repeater {
            model: edit.sections

            ColumnLayout {
                id: section

                required property var modelData

                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    text: section.modelData.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: section.modelData.chips

                        KitChip {
                            required property var modelData

                            text: modelData.label
                            chosen: modelData.selected
                            onClicked: edit.tap(section.modelData.key, modelData.value)
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            KitTextField {
                id: minField

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "HPS/pagu min (juta)"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            KitTextField {
                id: maxField

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "HPS/pagu maks (juta)"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitTextField {
                id: agencyField

                Layout.fillWidth: true
                label: "Instansi / satker"
                hint: "mis. Perpustakaan Nasional"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitTextField {
                id: regionField

                Layout.fillWidth: true
                label: "Wilayah"
                hint: "mis. Jawa Barat"
            }
        }
    }
    footer: Item {
        width: root.width
        implicitHeight: buttons.implicitHeight + Theme.spaceM + Theme.spaceL

        RowLayout {
            id: buttons

            x: Theme.spaceXl
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceXl

            TextLinkButton {
                objectName: "filterReset"
                text: "Reset"
                onClicked: root.closeWith([])
            }
            Item {
                Layout.fillWidth: true
            }
            AccentButton {
                objectName: "filterApply"
                fullWidth: false
                text: "Terapkan"
                onClicked: root.closeWith(edit.result(agencyField.text, regionField.text, minField.text, maxField.text))
            }
        }
    }
}
