pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// A row of tabs aligned to the start, each a label with an optional count badge, the chosen one
// underlined in the accent orange; scrolls sideways when the window is narrow.
Flickable {
    id: root

    // [{key, label, count, highlighted}]
    required property var tabs
    property int currentIndex: 0

    signal chosen(int index)

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row

        spacing: Theme.spaceXs

        Repeater {
            model: root.tabs

            AbstractButton {
                id: tab

                required property var modelData
                required property int index
                readonly property bool current: tab.index === root.currentIndex
                readonly property string countText: InsightsUi.countText(tab.modelData.count ?? 0)

                objectName: "tab_" + tab.modelData.key
                focusPolicy: Qt.StrongFocus
                padding: Theme.spaceM
                // The bar chooses; the tab shows the choice as its checked state, which the
                // accessibility tree reads (a press on the chosen tab is known to change nothing).
                checkable: false
                checked: tab.current
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData.label + (tab.countText.length > 0 ? " " + tab.countText : "")
                onClicked: root.chosen(tab.index)

                contentItem: Row {
                    spacing: Theme.spaceS

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: tab.current ? VeltoColors.text : VeltoColors.muted
                    }
                    Rectangle {
                        visible: tab.countText.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(height, badgeText.implicitWidth + Theme.spaceS * 2)
                        height: badgeText.implicitHeight + Theme.spaceXxs * 2
                        radius: height / 2
                        color: tab.modelData.highlighted ? InsightsUi.color("accent") : VeltoColors.ink3

                        Label {
                            id: badgeText

                            anchors.centerIn: parent
                            text: tab.countText
                            textFormat: Text.PlainText
                            font: Theme.badge
                            color: Theme.textOnPrimary
                        }
                    }
                }
                background: Item {
                    Rectangle {
                        visible: tab.current
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: Theme.sizeOutlineStrong
                        color: InsightsUi.color("accent")
                    }
                    FocusRing {
                        focusItem: tab
                    }
                }
            }
        }
    }
}
