import QtQuick
import QtQuick.Window
import Velto.Center
import Velto.Core
import Velto.Widgets

// The picked picture above an upload form, cut to the card's round corners.
// The Qt 6.4 linter resolves neither the GraphicsInfo attached type nor its enums.
// qmllint disable
Rectangle {
    id: root

    // A local file's address.
    property string source
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software

    objectName: "documentPreview"
    radius: Theme.radiusCard
    color: VeltoColors.paper2
    Accessible.role: Accessible.Graphic
    Accessible.name: "Pratinjau foto"
    // A clip is square: the picture takes the round corners from a mask (on the software scene
    // graph, which has no shaders, from a canvas).
    layer.enabled: root.visible && root.shaded
    layer.effect: ShaderEffect {
        readonly property size size: Qt.size(root.width, root.height)
        readonly property real radius: root.radius

        fragmentShader: "qrc:/velto/widgets/shaders/rounded_mask.frag.qsb"
    }

    Image {
        id: picture

        objectName: "documentPreviewImage"
        anchors.fill: parent
        visible: root.shaded
        source: root.source
        sourceSize.width: CenterUi.decodePx(width, Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Loader {
        anchors.fill: parent
        active: !root.shaded && root.visible

        sourceComponent: RoundedPictureCut {
            image: picture
            radius: root.radius
        }
    }
}
