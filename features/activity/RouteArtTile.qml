import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// A route on a dark tile, without a map; a route icon when there is nothing to draw.
RouteArt {
    id: root

    implicitHeight: 140

    KitIcon {
        anchors.centerIn: parent
        visible: root.empty
        glyph: "route"
        size: 36
        tone: Theme.activityArtInk
        opacity: 0.38
    }
}
