import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core

// The style dims the page under a popup with a light veil in the dark theme. Placed once in a
// window, this gives every dimmer the window's overlay receives, whichever popup type made it,
// the palette's scrim instead, so the dim is dark in both themes. A dimmer is known by the
// style's own dim colour; it is recoloured once made, while its fade-in still hides it.
Item {
    id: root

    visible: false

    function darken() {
        const overlay = root.Overlay.overlay;
        if (!overlay)
            return;
        const styleDims = [light.Material.backgroundDimColor, dark.Material.backgroundDimColor];
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i];
            if (item.color === undefined)
                continue;
            if (styleDims.some(dim => Qt.colorEqual(item.color, dim)))
                item.color = Qt.binding(() => VeltoColors.scrim);
        }
    }

    Item {
        id: light

        Material.theme: Material.Light
    }
    Item {
        id: dark

        Material.theme: Material.Dark
    }

    // qmllint disable
    Connections {
        target: root.Overlay.overlay

        function onChildrenChanged() {
            Qt.callLater(root.darken);
        }
    }
    // qmllint enable
}
