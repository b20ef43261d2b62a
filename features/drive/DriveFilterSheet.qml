pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The filter sheet: extension chips and field, upload-date presets and range, and the subfolder
// switch, all on a draft that reaches the browser only through "Terapkan".
VeltoSheet {
    id: root

    required property DriveScreenState drive
    property string draftExt
    property string draftStart
    property string draftEnd
    property bool draftRecursive

    objectName: "driveFilterSheet"
    onAboutToShow: {
        root.draftExt = root.drive.ext;
        root.draftStart = root.drive.rangeStart;
        root.draftEnd = root.drive.rangeEnd;
        root.draftRecursive = root.drive.recursive;
        extField.text = root.drive.ext;
    }
    onFinished: value => {
        if (value === true)
            root.drive.applyFilters(root.draftExt, root.draftStart, root.draftEnd, root.draftRecursive);
    }

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        Label {
            text: "Filter"
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            text: "EKSTENSI"
            textFormat: Text.PlainText
            font: Theme.eyebrow
            color: VeltoColors.muted
        }
        ChipChoice {
            Layout.fillWidth: true
            options: ["pdf", "docx", "xlsx", "pptx", "jpg", "png", "mp4", "zip", "csv", "txt"].map(e => ({
                        "value": e,
                        "label": "." + e
                    }))
            value: root.draftExt
            onSelected: value => {
                root.draftExt = root.draftExt === value ? "" : value;
                extField.text = root.draftExt;
            }
        }
        TextField {
            id: extField

            objectName: "driveExtField"
            Layout.fillWidth: true
            placeholderText: "Ekstensi lain, mis. dwg"
            placeholderTextColor: VeltoColors.faint
            color: VeltoColors.text
            leftPadding: Theme.spaceXl
            onTextEdited: root.draftExt = root.drive.cleanExt(extField.text)

            Label {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                text: "."
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
        }
        Label {
            text: "TANGGAL UNGGAH"
            textFormat: Text.PlainText
            font: Theme.eyebrow
            color: VeltoColors.muted
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [["7 hari", 7], ["30 hari", 30], ["90 hari", 90], ["1 tahun", 365]]

                KitChip {
                    required property var modelData

                    text: modelData[0]
                    onClicked: {
                        root.draftStart = root.drive.daysBack(modelData[1]);
                        root.draftEnd = root.drive.today();
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            KitButton {
                objectName: "driveRangeButton"
                glyph: "date_range"
                text: root.drive.rangeLabel(root.draftStart, root.draftEnd)
                onClicked: {
                    rangePicker.start = root.draftStart;
                    rangePicker.end = root.draftEnd;
                    rangePicker.lastDay = root.drive.today();
                    rangePicker.open();
                }
            }
            TextLinkButton {
                visible: root.draftStart !== ""
                text: "Hapus rentang"
                onClicked: {
                    root.draftStart = "";
                    root.draftEnd = "";
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true

                Label {
                    text: "Termasuk subfolder"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: "Tampilkan semua file di folder ini dan turunannya"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitSwitch {
                checked: root.draftRecursive
                Accessible.name: "Termasuk subfolder"
                onToggled: root.draftRecursive = checked
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL

            TextLinkButton {
                text: "Reset"
                onClicked: {
                    root.draftExt = "";
                    extField.text = "";
                    root.draftStart = "";
                    root.draftEnd = "";
                    root.draftRecursive = false;
                }
            }
            Item {
                Layout.fillWidth: true
            }
            KitButton {
                objectName: "driveApplyFilters"
                text: "Terapkan"
                fill: Theme.accent
                ink: Theme.textOnAccent
                onClicked: root.closeWith(true)
            }
        }
    }
    DateRangePickerDialog {
        id: rangePicker

        objectName: "driveRangePicker"
        parent: Overlay.overlay
        firstDay: "2015-01-01"
        onPicked: (start, end) => {
            root.draftStart = start;
            root.draftEnd = end;
        }
    }
}
