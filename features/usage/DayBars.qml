import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Qt enums nor members of lists handed over from C++.
// qmllint disable

// One bar per day on a common baseline, at most 120 high, with the short weekday under each (none
// past 14 days); tapping a bar tells its day and value.
Item {
    id: root

    property var days: []
    // The day's value, and its label.
    property var valueOf: day => 0
    property var labelOf: value => String(value)
    property bool highlightLast: false

    readonly property real maxValue: {
        let max = 1;
        for (let i = 0; i < root.days.length; ++i)
            max = Math.max(max, Number(root.valueOf(root.days[i])) || 0);
        return max;
    }
    readonly property bool showDays: root.days.length <= 14
    readonly property color barColor: Theme.accent
    // The index of the bar whose tip was shown last, or -1.
    property int told: -1

    implicitHeight: 140

    Row {
        anchors.fill: parent

        Repeater {
            model: root.days

            Item {
                id: slot

                required property var modelData
                required property int index
                readonly property real value: Number(root.valueOf(slot.modelData)) || 0
                readonly property bool last: slot.index === root.days.length - 1

                width: root.days.length > 0 ? root.width / root.days.length : 0
                height: root.height
                Accessible.role: Accessible.Button
                Accessible.name: UsageUi.dayLabel(slot.modelData.day) + ": " + root.labelOf(slot.value)
                // The bar whose tip shows: a tool tip alone tells the accessibility tree nothing.
                Accessible.selected: root.told === slot.index && slot.ToolTip.toolTip.visible

                // Only the top corners are round: the bar's foot lies below the clip.
                Item {
                    objectName: "dayBar"
                    x: 1.5
                    width: Math.max(0, slot.width - 3)
                    height: slot.value <= 0 ? 0 : Math.max(3, Math.min(120, slot.value / root.maxValue * 120))
                    y: 120 - height
                    visible: height > 0
                    clip: true
                    opacity: root.highlightLast && slot.last ? 1 : 0.45

                    Rectangle {
                        width: parent.width
                        height: parent.height + radius
                        radius: 4
                        color: root.barColor
                    }
                }
                Label {
                    y: 124
                    width: slot.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.showDays ? UsageUi.dayShort(String(slot.modelData.day ?? "")) : ""
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.micro
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.told = slot.index;
                        slot.ToolTip.show(UsageUi.dayLabel(slot.modelData.day) + ": " + root.labelOf(slot.value), 2500);
                    }
                }
            }
        }
    }
}
