pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The list's four-way filter: "Semua", "Tagihan", "Pengingat", "Selesai".
Rectangle {
    id: root

    property int index: 0

    signal picked(int index)

    implicitHeight: row.implicitHeight + 8
    radius: 14
    color: VeltoColors.paper2

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 4
        spacing: 0

        Repeater {
            model: ["Semua", "Tagihan", "Pengingat", "Selesai"]

            AbstractButton {
                id: part

                required property string modelData
                required property int index
                readonly property bool chosen: part.index === root.index

                objectName: "reminderSegment_" + part.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Math.max(40, label.implicitHeight + 16)
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: part.modelData
                Accessible.checkable: true
                Accessible.checked: part.chosen
                onClicked: root.picked(part.index)

                background: Item {
                    // The chosen part lifts off the band in the light palette only.
                    SoftShadow {
                        anchors.fill: parent
                        visible: part.chosen && !VeltoColors.isDark
                        radius: 11
                        blur: 10
                        offsetY: 3
                        strength: 0.06
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 11
                        color: part.chosen ? (VeltoColors.isDark ? VeltoColors.ink : VeltoColors.surface) : Theme.transparent
                        Behavior on color {
                            ColorAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                }
                contentItem: Label {
                    id: label

                    text: part.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    color: part.chosen ? (VeltoColors.isDark ? Theme.lightInk : VeltoColors.text) : VeltoColors.muted
                    font: Theme.sans(13, Font.Bold, 0)
                }
            }
        }
    }
}
