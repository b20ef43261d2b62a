import QtQuick
import QtQuick.Window
import Velto.Center
import Velto.Core
import Velto.Widgets

// An image of a stored Center file, fetched with the user's credentials (only for the program's
// own hosts): a placeholder while it arrives, a broken-image box when it fails.
// The Qt 6.4 linter resolves neither the GraphicsInfo attached type nor its enums.
// qmllint disable
Item {
    id: root

    // The stored file's path or address as the Center gives it.
    property string path
    property int fit: Image.PreserveAspectCrop
    property real radius: 0
    property string semanticLabel
    // Shaders draw the round corners; the software scene graph has none.
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: Theme.sizeThumb
    implicitHeight: Theme.sizeThumb
    Accessible.ignored: root.semanticLabel.length === 0
    Accessible.role: Accessible.Graphic
    Accessible.name: root.semanticLabel

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: root.radius
        clip: true
        color: Theme.transparent
        // A clip is square: the picture takes the round corners from a mask (on the software
        // scene graph, which has no shaders, from the canvas below).
        layer.enabled: root.radius > 0 && picture.visible && root.shaded
        layer.effect: ShaderEffect {
            readonly property size size: Qt.size(frame.width, frame.height)
            readonly property real radius: frame.radius

            fragmentShader: "qrc:/velto/widgets/shaders/rounded_mask.frag.qsb"
        }

        Image {
            id: picture

            objectName: "protectedImage"
            anchors.fill: parent
            source: root.path.length > 0 ? AuthImage.source(CenterUi.fileUrl(root.path)) : ""
            sourceSize: Qt.size(CenterUi.decodePx(root.width, Screen.devicePixelRatio), 0)
            fillMode: root.fit
            asynchronous: true
            visible: picture.status === Image.Ready && (root.shaded || root.radius <= 0)
        }
    }
    Loader {
        anchors.fill: parent
        active: !root.shaded && root.radius > 0 && root.path.length > 0
        visible: picture.status === Image.Ready

        sourceComponent: RoundedPictureCut {
            image: picture
            radius: root.radius
        }
    }
    Skeleton {
        anchors.fill: parent
        visible: picture.status === Image.Loading
    }
    Rectangle {
        objectName: "protectedImageBroken"
        anchors.fill: parent
        visible: picture.status === Image.Error || root.path.length === 0
        radius: root.radius
        color: VeltoColors.paper2

        KitIcon {
            anchors.centerIn: parent
            glyph: "broken_image"
            tone: VeltoColors.faint
        }
    }
}
