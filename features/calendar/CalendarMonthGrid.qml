pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The month grid: the weekday header and six weeks of day cells, each with its number, the
// dots of its categories and a tap that selects it; the legend below. From the keyboard the
// arrows select the day beside, above or below the focused one (into the next or previous month
// too), and Enter or Space selects the focused day.
ColumnLayout {
    id: root

    // The 42 cells as the calendar state gives them.
    required property var cells
    // The cell height follows the number's type size (so a larger text scale grows it), kept
    // between 46 and 72.
    readonly property real cellHeight: Math.max(46, Math.min(72, numberMetrics.height + 30))

    signal picked(string key)

    // The "yyyy-MM-dd" key of the day delta days from key's, counted in calendar days so that a
    // change of clock time in between moves no day.
    function keyAfter(key: string, delta: int): string {
        const parts = key.split("-");
        const day = new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]) + delta);
        const pad = n => (n < 10 ? "0" : "") + n;
        return day.getFullYear() + "-" + pad(day.getMonth() + 1) + "-" + pad(day.getDate());
    }
    // Selects the day delta days from the focused cell's and moves the focus onto its cell, which
    // the new month's cells hold when the day lies in another month.
    function step(key: string, delta: int) {
        const target = root.keyAfter(key, delta);
        root.picked(target);
        for (let i = 0; i < days.count; ++i) {
            const item = days.itemAt(i);
            if (item && (root.cells[i]?.key ?? "") === target) {
                item.forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

    spacing: Theme.spaceS

    FontMetrics {
        id: numberMetrics

        font: Theme.titleMedium
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Accessible.ignored: true

        Repeater {
            model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]

            Label {
                required property string modelData
                required property int index

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                color: index === 6 ? VeltoColors.bad : VeltoColors.muted
                font: Theme.labelSmall
            }
        }
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 7
        rowSpacing: 0
        columnSpacing: 0

        // A fixed set of 42 cells that each read their day from the list: a new list (another
        // day picked, another month) updates the cells in place instead of making them again.
        Repeater {
            id: days

            model: 42

            AbstractButton {
                id: cell

                required property int index
                readonly property var modelData: root.cells[cell.index] ?? {}
                readonly property var dots: cell.modelData.dots ?? []

                objectName: "calendarDay_" + (cell.modelData.key ?? "")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: root.cellHeight
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: cell.modelData.label ?? ""
                Accessible.selectable: true
                Accessible.selected: cell.modelData.selected ?? false
                onClicked: root.picked(cell.modelData.key)
                Keys.onPressed: event => {
                    const key = cell.modelData.key ?? "";
                    if (key === "")
                        return;
                    const steps = {
                        [Qt.Key_Left]: -1,
                        [Qt.Key_Right]: 1,
                        [Qt.Key_Up]: -7,
                        [Qt.Key_Down]: 7
                    };
                    if (steps[event.key] !== undefined && !(event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                        root.step(key, steps[event.key]);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        UiKit.pressFromKeys(cell, event);
                    }
                }

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: cell.hovered ? Theme.hover : Theme.transparent
                }
                contentItem: Item {}

                Rectangle {
                    id: disc

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: (cell.height - disc.height - Theme.spaceXxs - 5) / 2
                    width: Math.max(32, number.implicitWidth + Theme.spaceS)
                    height: width
                    radius: width / 2
                    color: cell.modelData.fill ?? Theme.transparent
                    border.width: (cell.modelData.today ?? false) && !(cell.modelData.selected ?? false) ? 1.6 : 0
                    border.color: Theme.accent

                    Text {
                        id: number

                        anchors.centerIn: parent
                        text: cell.modelData.day ?? ""
                        textFormat: Text.PlainText
                        color: cell.modelData.numberColor ?? VeltoColors.text
                        font.pointSize: Theme.titleMedium.pointSize
                        font.family: Theme.titleMedium.family
                        font.weight: (cell.modelData.today ?? false) || (cell.modelData.selected ?? false) ? Font.ExtraBold : Font.DemiBold
                    }
                }
                // At most three category dots, centred under the number.
                Rectangle {
                    readonly property int slot: 0

                    visible: cell.dots.length > slot
                    x: (cell.width - 5 * cell.dots.length - 3 * (cell.dots.length - 1)) / 2 + 8 * slot
                    y: disc.y + disc.height + Theme.spaceXxs
                    width: 5
                    height: 5
                    radius: 2.5
                    color: cell.dots[slot] ?? Theme.transparent
                }
                Rectangle {
                    readonly property int slot: 1

                    visible: cell.dots.length > slot
                    x: (cell.width - 5 * cell.dots.length - 3 * (cell.dots.length - 1)) / 2 + 8 * slot
                    y: disc.y + disc.height + Theme.spaceXxs
                    width: 5
                    height: 5
                    radius: 2.5
                    color: cell.dots[slot] ?? Theme.transparent
                }
                Rectangle {
                    readonly property int slot: 2

                    visible: cell.dots.length > slot
                    x: (cell.width - 5 * cell.dots.length - 3 * (cell.dots.length - 1)) / 2 + 8 * slot
                    y: disc.y + disc.height + Theme.spaceXxs
                    width: 5
                    height: 5
                    radius: 2.5
                    color: cell.dots[slot] ?? Theme.transparent
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceS
        spacing: Theme.spaceM

        Repeater {
            model: [
                {
                    "tone": VeltoColors.bad,
                    "label": "Libur"
                },
                {
                    "tone": Theme.accent,
                    "label": "Cuti bersama"
                },
                {
                    "tone": VeltoColors.ink,
                    "label": "Acara perusahaan"
                },
                {
                    "tone": VeltoColors.info,
                    "label": "Cuti saya"
                }
            ]

            Row {
                required property var modelData

                spacing: Theme.spaceXs

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: parent.modelData.tone
                }
                Label {
                    text: parent.modelData.label
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
    }
}
