pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The navigation sidebar of wide windows: the brand, the primary entries, the applications the
// user may see and the bottom entries; 232 wide with labels, 76 with icons alone.
Rectangle {
    id: root

    // The path of the router's current location.
    required property string location
    required property bool expanded

    readonly property var primaryEntries: DesktopLayout.entryList(DesktopLayout.Primary, VisibleFeatures.keys)
    readonly property var applicationEntries: DesktopLayout.entryList(DesktopLayout.Applications, VisibleFeatures.keys)
    readonly property var bottomEntries: DesktopLayout.entryList(DesktopLayout.Bottom, [])

    // An entry was tapped.
    signal navigate(string path)

    objectName: "sidebar"
    width: root.expanded ? DesktopLayout.sidebarExpandedWidth : DesktopLayout.sidebarCollapsedWidth
    color: VeltoColors.surface
    Accessible.role: Accessible.Grouping
    Accessible.name: "Navigasi utama"

    Behavior on width {
        NumberAnimation {
            duration: Theme.motionNormal
            easing.type: Easing.OutCubic // qmllint disable
        }
    }

    // The count under a badge key, 0 without a key or a count.
    function countOf(key: string): int {
        return key.length > 0 ? (NavBadges.counts[key] ?? 0) : 0;
    }

    Item {
        id: header

        width: parent.width
        height: 64
        clip: true

        // The brand stands in for the logo images, which this build does not carry.
        Row {
            objectName: "sidebarLogo"
            visible: root.expanded
            x: Theme.spaceXl
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS
            Accessible.role: Accessible.Graphic
            Accessible.name: "VELTO"

            VeltoMark {
                size: 26
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "VELTO"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.brandTitle
                Accessible.ignored: true
            }
        }
        VeltoMark {
            objectName: "sidebarAppIcon"
            visible: !root.expanded
            anchors.centerIn: parent
            size: 36
            Accessible.role: Accessible.Graphic
            Accessible.name: "Velto Duz"
        }
    }

    Flickable {
        id: flick

        // More entries than the height holds: the list scrolls, and says so.
        readonly property bool overflows: flick.contentHeight > flick.height + 0.5

        objectName: "sidebarList"
        anchors.top: header.bottom
        anchors.bottom: bottomGroup.top
        width: parent.width
        contentHeight: list.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // A slim bar at the right edge, shown for as long as the list scrolls, so that its length
        // tells how much of the list is in view.
        ScrollBar.vertical: ScrollBar {
            objectName: "sidebarScrollBar"
            policy: flick.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            padding: Theme.spaceXxs
            contentItem: Rectangle {
                implicitWidth: Theme.spaceXs
                radius: width / 2
                color: VeltoColors.faint
                opacity: 0.7
            }
            background: Item {}
        }

        Column {
            id: list

            width: parent.width
            topPadding: Theme.spaceXs
            bottomPadding: Theme.spaceXs

            Repeater {
                model: root.primaryEntries

                delegate: SidebarItem {
                    required property var modelData

                    width: list.width
                    entry: modelData
                    expanded: root.expanded
                    active: DesktopLayout.active(modelData.path, root.location)
                    count: root.countOf(modelData.badgeKey)
                    onTapped: root.navigate(modelData.path)
                }
            }
            Label {
                objectName: "sidebarAppsHeading"
                visible: root.expanded && root.applicationEntries.length > 0
                leftPadding: Theme.spaceXlXxl
                topPadding: Theme.spaceL
                bottomPadding: Theme.spaceXsS
                text: "APLIKASI"
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.groupLabel
            }
            Item {
                objectName: "sidebarAppsDivider"
                visible: !root.expanded && root.applicationEntries.length > 0
                width: parent.width
                height: 17

                Rectangle {
                    x: Theme.spaceXl
                    y: Theme.spaceS
                    width: parent.width - 2 * Theme.spaceXl
                    height: 1
                    color: VeltoColors.lineSoft
                }
            }
            Repeater {
                model: root.applicationEntries

                delegate: SidebarItem {
                    required property var modelData

                    width: list.width
                    entry: modelData
                    expanded: root.expanded
                    active: DesktopLayout.active(modelData.path, root.location)
                    count: root.countOf(modelData.badgeKey)
                    onTapped: root.navigate(modelData.path)
                }
            }
        }
    }

    // While entries lie below the list's end, its foot fades out under a pointer down: a press
    // on it scrolls them up, and at the end it goes, so that no entry stays half under it.
    Item {
        id: more

        objectName: "sidebarMore"
        visible: flick.overflows && !flick.atYEnd
        anchors.bottom: flick.bottom
        width: parent.width
        height: Theme.sizeTap
        Accessible.role: Accessible.Button
        Accessible.name: "Lainnya di bawah"
        Accessible.onPressAction: more.scrollOn()

        function scrollOn() {
            flick.contentY = Math.min(flick.contentHeight - flick.height, flick.contentY + flick.height * 0.8);
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.fade(VeltoColors.surface, 0)
                }
                GradientStop {
                    position: 0.6
                    color: VeltoColors.surface
                }
            }
        }
        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            glyph: "expand_more"
            tone: VeltoColors.muted
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor // qmllint disable
            onClicked: more.scrollOn()
        }
    }

    Column {
        id: bottomGroup

        anchors.bottom: parent.bottom
        width: parent.width
        bottomPadding: Theme.spaceSM

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
        Item {
            width: 1
            height: Theme.spaceXsS
        }
        Repeater {
            model: root.bottomEntries

            delegate: SidebarItem {
                required property var modelData

                width: bottomGroup.width
                entry: modelData
                expanded: root.expanded
                active: DesktopLayout.active(modelData.path, root.location)
                count: root.countOf(modelData.badgeKey)
                onTapped: root.navigate(modelData.path)
            }
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: VeltoColors.lineSoft
    }
}
