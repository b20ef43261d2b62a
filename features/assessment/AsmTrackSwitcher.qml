pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The tracks as a segmented bar: the shown one raised on the surface with its id in its colour.
Rectangle {
    id: root

    required property var tracks
    required property string selected

    signal choose(string id)

    objectName: "asmTrackSwitcher"
    implicitHeight: row.implicitHeight + 2 * Theme.spaceXs
    radius: Theme.radiusControl
    color: VeltoColors.paper2

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceXs
        spacing: Theme.spaceXs

        Repeater {
            model: root.tracks

            delegate: Rectangle {
                id: cell

                required property var modelData
                readonly property bool shown: cell.modelData.id === root.selected

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: texts.implicitHeight + 2 * Theme.spaceS
                radius: Theme.radiusSmall
                color: cell.shown ? VeltoColors.surface : Theme.transparent
                border.width: cell.shown ? 1 : 0
                border.color: VeltoColors.lineSoft
                Accessible.role: Accessible.Button
                Accessible.name: cell.modelData.label
                Accessible.checkable: true
                Accessible.checked: cell.shown
                activeFocusOnTab: true
                Keys.onSpacePressed: root.choose(cell.modelData.id)
                Keys.onReturnPressed: root.choose(cell.modelData.id)

                Behavior on color {
                    ColorAnimation {
                        duration: Theme.motionReduced ? 0 : 200
                    }
                }

                // The raised cell's soft shadow, fading with its background.
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.topMargin: 2
                    anchors.bottomMargin: -2
                    radius: parent.radius
                    color: Theme.shadowSoft
                    opacity: cell.shown ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionReduced ? 0 : 200
                        }
                    }
                }

                ColumnLayout {
                    id: texts

                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceS
                    spacing: 0

                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: cell.modelData.id
                        textFormat: Text.PlainText
                        font: Theme.groupLabel
                        color: cell.shown ? AsmStyle.trackColor(cell.modelData.id, VeltoColors.isDark) : VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.micro
                        color: cell.shown ? VeltoColors.text : VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
                FocusRing {
                    focusItem: cell
                }
                TapHandler {
                    onTapped: root.choose(cell.modelData.id)
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
