import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A calendar range picker built on the kit's day picker: a start and an end day between two
// limits, saved with "Pilih". Kept free of attendance rules so that it can join the kit.
Dialog {
    id: root

    property string firstDay: "2018-01-01"
    property string lastDay: "2100-01-01"
    property string helpText
    property string from
    property string to
    property bool answered: false

    signal chosen(string from, string to)
    signal cancelled

    function openWith(help: string) {
        root.helpText = help;
        root.from = "";
        root.to = "";
        root.answered = false;
        root.open();
    }

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : 420, 420)
    padding: Theme.spaceXl
    onClosed: {
        if (!root.answered)
            root.cancelled();
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: root.helpText
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            KitButton {
                objectName: "rangeFrom"
                Layout.fillWidth: true
                glyph: "event"
                text: root.from.length > 0 ? root.from : "Dari"
                onClicked: {
                    startPicker.firstDay = root.firstDay;
                    startPicker.lastDay = root.lastDay;
                    startPicker.openOn(root.from.length > 0 ? root.from : root.lastDay);
                }
            }
            KitButton {
                objectName: "rangeTo"
                Layout.fillWidth: true
                glyph: "event"
                text: root.to.length > 0 ? root.to : "Sampai"
                onClicked: {
                    endPicker.firstDay = root.from.length > 0 ? root.from : root.firstDay;
                    endPicker.lastDay = root.lastDay;
                    endPicker.openOn(root.to.length > 0 ? root.to : root.lastDay);
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight // qmllint disable
            spacing: Theme.spaceS

            TextLinkButton {
                text: "Batal"
                onClicked: root.close()
            }
            AccentButton {
                objectName: "rangeSave"
                fullWidth: false
                text: "Pilih"
                hasAction: root.from.length > 0 && root.to.length > 0
                onClicked: {
                    root.answered = true;
                    root.close();
                    root.chosen(root.from, root.to);
                }
            }
        }
    }
    DatePickerDialog {
        id: startPicker

        onPicked: day => {
            root.from = day;
            if (root.to.length > 0 && root.to < day)
                root.to = day;
        }
    }
    DatePickerDialog {
        id: endPicker

        onPicked: day => root.to = day
    }
}
