import QtQuick
import QtQuick.Controls
import Velto.Core

// A row of kit tabs on the palette's surface in both palettes, over a hairline divider that ends it
// against the page. The style's own ground follows its theme, not the window's colours: in dark it
// is the style's grey, a lighter band under every app bar.
TabBar {
    id: root

    background: Rectangle {
        objectName: "kitTabBarGround"
        color: VeltoColors.surface

        Rectangle {
            objectName: "kitTabBarDivider"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
}
