pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// The period picker of the administration lists: the presets, or two days on the calendar.
// picked carries both ends ("yyyy-MM-dd"); dismissing picks nothing.
Item {
    id: root

    required property AbsensiFiles files
    property string title

    signal picked(string from, string to)

    // Opens the picker under its title.
    function open() {
        sheet.presets = root.files.rangePresets();
        sheet.open();
    }

    VeltoSheet {
        id: sheet

        property var presets: []

        objectName: "rangePicker"
        parent: Overlay.overlay
        title: root.title
        onFinished: value => {
            if (value !== undefined && value !== null)
                root.picked(value.from, value.to);
        }

        ColumnLayout {
            width: sheet.width
            spacing: Theme.spaceM

            Flow {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceS

                Repeater {
                    model: sheet.presets

                    delegate: KitChip {
                        required property var modelData

                        objectName: "rangePreset"
                        text: modelData.label
                        onClicked: sheet.closeWith({
                            "from": modelData.from,
                            "to": modelData.to
                        })
                    }
                }
            }
            KitButton {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                glyph: "date_range"
                text: "Pilih tanggal sendiri"
                onClicked: calendar.openWith(sheet.title)
            }
        }
    }
    DateRangeDialog {
        id: calendar

        parent: Overlay.overlay
        lastDay: root.files.today()
        onChosen: (from, to) => {
            if (sheet.opened)
                sheet.closeWith({
                    "from": from,
                    "to": to
                });
        }
        onCancelled: {
            if (sheet.opened)
                sheet.closeWith(null);
        }
    }
}
