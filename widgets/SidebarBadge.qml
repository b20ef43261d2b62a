import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The count on a sidebar entry: a brand-orange pill, "99+" from 100.
Rectangle {
    id: root

    required property int count

    objectName: "sidebarBadge"
    implicitWidth: Math.max(18, label.implicitWidth + 2 * Theme.spaceBadgeX)
    implicitHeight: label.implicitHeight + 2 * Theme.spaceBadgeY
    radius: height / 2
    color: VeltoTheme.brandOrange
    Accessible.ignored: true

    Label {
        id: label

        objectName: "sidebarBadgeText"
        anchors.centerIn: parent
        text: UiKit.countText(root.count)
        textFormat: Text.PlainText
        color: VeltoTheme.nearBlack
        // A pixel size (whole pixels: 10.5 rounded) does not follow the system's text size.
        font: Theme.count
        lineHeight: 1.3
    }
}
