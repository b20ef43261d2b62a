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

        // The room between the brand and the bottom entries.
        readonly property real room: bottomGroup.y - header.height
        // More entries than that room holds: the list scrolls, and says so.
        readonly property bool overflows: list.height > flick.room + 0.5

        objectName: "sidebarList"
        anchors.top: header.bottom
        // The strip under the list takes a row of its own: no entry ever lies under it, so a
        // click on it is never a click on an entry.
        height: flick.overflows ? flick.room - more.height : flick.room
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

    // While the list scrolls, a strip under it with a chevron: down while entries lie below
    // the list's end (a click scrolls them up), up at the end (a click goes back to the top). It
    // stays in its place all the while, so a second click lands on it again.
    Item {
        id: more

        readonly property bool atEnd: flick.atYEnd

        function scrollOn() {
            if (more.atEnd)
                flick.contentY = 0;
            else
                flick.contentY = Math.min(flick.contentHeight - flick.height, flick.contentY + flick.height * 0.8);
        }

        objectName: "sidebarMore"
        visible: flick.overflows
        anchors.top: flick.bottom
        width: parent.width
        height: Theme.sizeTap
        Accessible.role: Accessible.Button
        Accessible.name: more.atEnd ? "Kembali ke atas" : "Lainnya di bawah"
        Accessible.onPressAction: more.scrollOn()

        // The list's foot fades out into the strip.
        Rectangle {
            anchors.bottom: parent.top
            width: parent.width
            height: Theme.spaceL
            visible: !more.atEnd
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.fade(VeltoColors.surface, 0)
                }
                GradientStop {
                    position: 1
                    color: VeltoColors.surface
                }
            }
        }
        KitIcon {
            objectName: "sidebarMoreIcon"
            anchors.centerIn: parent
            glyph: more.atEnd ? "expand_less" : "expand_more"
            tone: mouse.containsMouse ? VeltoColors.text : VeltoColors.muted
        }
        MouseArea {
            id: mouse

            anchors.fill: parent
            hoverEnabled: true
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
