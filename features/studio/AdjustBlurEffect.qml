import QtQuick

// The adjust tool's blur over the picture the fragment program drew (as a layer effect: the
// layer hands its texture in as source), in two passes, across and then down. sigmaShare is the
// Gaussian's sigma as a share of the picture's shorter side.
Item {
    id: root

    property variant source
    property real sigmaShare: 0

    ShaderEffect {
        id: across

        readonly property variant source: root.source
        readonly property real sigmaShare: root.sigmaShare
        readonly property real stepX: 1
        readonly property real stepY: 0

        anchors.fill: parent
        fragmentShader: "qrc:/velto/studio/shaders/photo_blur.frag.qsb"
    }
    ShaderEffect {
        readonly property variant source: ShaderEffectSource {
            sourceItem: across
            hideSource: true
        }
        readonly property real sigmaShare: root.sigmaShare
        readonly property real stepX: 0
        readonly property real stepY: 1

        anchors.fill: parent
        fragmentShader: "qrc:/velto/studio/shaders/photo_blur.frag.qsb"
    }
}
