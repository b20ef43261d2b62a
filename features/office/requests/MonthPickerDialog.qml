pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Picks one whole month of the last ten years up to the current month; picked carries its
// period key ("2025-05").
Dialog {
    id: root

    // The month shown selected, as a period key.
    property string initial
    property int year: 2000
    readonly property int initialYear: Number(root.initial.slice(0, 4))
    readonly property int initialMonth: Number(root.initial.slice(5, 7))
    // Read each time the dialog opens: one left open on a page across a month's end still ends at
    // the month it is opened in.
    property date now: new Date()
    readonly property var labels: ["Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"]

    signal picked(string key)

    function openOn(key: string) {
        root.now = new Date();
        root.initial = key;
        root.year = root.initialYear;
        root.open();
    }

    objectName: "monthPicker"
    modal: true
    anchors.centerIn: Overlay.overlay
    // The months sit in a narrow column; the dialog adds its padding around it.
    width: Theme.sizeDecorLarge + 2 * Theme.spaceXl
    padding: Theme.spaceXl

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXl
        bottomPadding: 0
        text: root.title
        textFormat: Text.PlainText
        font: Theme.dialogTitle
        color: VeltoColors.text
    }
    contentItem: ColumnLayout { // qmllint disable
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true

            RoundIconButton {
                objectName: "previousYear"
                glyph: "chevron_left"
                tooltip: "Tahun sebelumnya"
                enabled: root.year > root.now.getFullYear() - 10
                onClicked: root.year -= 1
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.year
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            RoundIconButton {
                objectName: "nextYear"
                glyph: "chevron_right"
                tooltip: "Tahun berikutnya"
                enabled: root.year < root.now.getFullYear()
                onClicked: root.year += 1
            }
        }
        Flow {
            id: months

            // As many whole chips as fit the row, the row centred under the year.
            readonly property int perRow: Math.max(1, Math.floor((Theme.sizeDecorLarge + Theme.spaceS) / (Theme.sizeMark + Theme.spaceS)))

            Layout.alignment: Qt.AlignHCenter // qmllint disable
            Layout.preferredWidth: months.perRow * Theme.sizeMark + (months.perRow - 1) * Theme.spaceS
            spacing: Theme.spaceS

            Repeater {
                model: 12

                delegate: KitChip {
                    id: chip

                    required property int index
                    readonly property bool selected: root.year === root.initialYear && chip.index + 1 === root.initialMonth

                    objectName: "month_" + (chip.index + 1)
                    width: Theme.sizeMark
                    // The chip lays its label from the left; the padding centres it.
                    leftPadding: Math.max(0, (Theme.sizeMark - chip.implicitContentWidth) / 2)
                    rightPadding: 0
                    text: root.labels[chip.index]
                    enabled: root.year < root.now.getFullYear() || (root.year === root.now.getFullYear() && chip.index <= root.now.getMonth())
                    chosen: chip.selected
                    onClicked: {
                        root.picked(String(root.year).padStart(4, "0") + "-" + String(chip.index + 1).padStart(2, "0"));
                        root.close();
                    }
                }
            }
        }
    }
    // The kit's quiet "Batal" alone: the style's own flat button would shout it in capitals.
    footer: DialogFooter {
        cancelName: "monthCancel"
        confirmShown: false
    }
}
