import QtQuick

// The adjusted picture drawn by the fragment program from a texture source: values are the
// program's 27 numbers in its order (canvas size, texel size, eleven parameters, the preset's
// colour rows); the canvas is this item's own size. blurShare blurs the shaded picture
// afterwards, as "Terapkan" does: its sigma as a share of the shorter side.
ShaderEffect {
    id: root

    property var values: []
    property real blurShare: 0
    property variant source
    readonly property bool failed: root.status === ShaderEffect.Error

    function at(i) {
        return root.values.length > i ? root.values[i] : 0;
    }

    readonly property real canvasWidth: root.width
    readonly property real canvasHeight: root.height
    readonly property real texelWidth: root.at(2)
    readonly property real texelHeight: root.at(3)
    readonly property real exposure: root.at(4)
    readonly property real contrast: root.at(5)
    readonly property real highlights: root.at(6)
    readonly property real shadows: root.at(7)
    readonly property real saturation: root.at(8)
    readonly property real warmth: root.at(9)
    readonly property real tint: root.at(10)
    readonly property real vignette: root.at(11)
    readonly property real sharpen: root.at(12)
    readonly property real fade: root.at(13)
    readonly property real grain: root.at(14)
    readonly property real m0: root.values.length > 15 ? root.at(15) : 1
    readonly property real m1: root.at(16)
    readonly property real m2: root.at(17)
    readonly property real m3: root.at(18)
    readonly property real m4: root.at(19)
    readonly property real m5: root.values.length > 20 ? root.at(20) : 1
    readonly property real m6: root.at(21)
    readonly property real m7: root.at(22)
    readonly property real m8: root.at(23)
    readonly property real m9: root.at(24)
    readonly property real m10: root.values.length > 25 ? root.at(25) : 1
    readonly property real m11: root.at(26)

    fragmentShader: "qrc:/velto/studio/shaders/photo_adjust.frag.qsb"
    layer.enabled: root.blurShare > 0
    layer.effect: AdjustBlurEffect {
        // The effect is made from a component of its own: it reaches this view by its id.
        // qmllint disable unqualified
        sigmaShare: root.blurShare
        // qmllint enable unqualified
    }
}
