import QtQuick
import QtQuick.Controls
import Velto.Core

// A row of kit tabs on the palette's surface in both palettes. The style's own ground follows its
// theme, not the window's colours: in dark it is the style's grey, a lighter band under every app
// bar.
TabBar {
    id: root

    background: Rectangle {
        objectName: "kitTabBarGround"
        color: VeltoColors.surface
    }
}
