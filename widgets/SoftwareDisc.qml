import QtQuick
import QtQuick.Controls

// Placed inside a style's RoundButton: the style draws the button's disc in a shadow layer, which
// needs shaders, so under the software renderer the disc would not be drawn at all and only the
// glyph would show. There the layer is switched off (for good: the renderer of a window does not
// change); under OpenGL the shadow stays.
Item {
    id: disc

    // The RoundButton (any style's: a style's own type is not the templates' one to the linter).
    required property var button
    readonly property bool software: disc.button.GraphicsInfo.api === GraphicsInfo.Software

    function leaveLayerOff() {
        if (disc.software && disc.button.background)
            disc.button.background.layer.enabled = false;
    }

    visible: false
    onSoftwareChanged: disc.leaveLayerOff()
    Component.onCompleted: disc.leaveLayerOff()
}
