import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velto.Center
import Velto.Core
import Velto.Widgets

// One receipt: a picture (stored on the Center or still on this computer) or a document tile
// with its name; opened by a tap, removable when the form asks.
// The Qt 6.4 linter resolves neither the GraphicsInfo attached type nor its enums.
// qmllint disable
// A button, so that Tab reaches it and Space or Enter opens it as a click does.
T.AbstractButton {
    id: root

    property string path
    property string name
    property bool image: false
    // A stored Center file (else a local path).
    property bool stored: false
    property bool removable: false

    signal opened
    signal removed

    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: root.image ? "Lampiran foto, ketuk untuk melihat" : "Lampiran " + root.name + ", ketuk untuk membuka"
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    onClicked: root.opened()

    ProtectedImage {
        visible: root.image && root.stored
        anchors.fill: parent
        path: root.image && root.stored ? root.path : ""
        radius: Theme.radiusControl
    }
    Rectangle {
        id: localFrame

        readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software

        visible: root.image && !root.stored
        anchors.fill: parent
        radius: Theme.radiusControl
        color: VeltoColors.paper2
        // A clip is square: the picture takes the frame's round corners from a mask (on the
        // software scene graph, which has no shaders, from a canvas).
        layer.enabled: localFrame.visible && localFrame.shaded
        layer.effect: ShaderEffect {
            readonly property size size: Qt.size(localFrame.width, localFrame.height)
            readonly property real radius: localFrame.radius

            fragmentShader: "qrc:/velto/widgets/shaders/rounded_mask.frag.qsb"
        }

        Image {
            id: localPicture

            anchors.fill: parent
            visible: localFrame.shaded
            source: root.image && !root.stored ? "file://" + root.path : ""
            sourceSize.width: parent.width * 2
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Loader {
            anchors.fill: parent
            active: !localFrame.shaded && localFrame.visible

            sourceComponent: RoundedPictureCut {
                image: localPicture
                radius: localFrame.radius
            }
        }
    }
    Rectangle {
        visible: !root.image
        anchors.fill: parent
        radius: Theme.radiusControl
        color: VeltoColors.paper2

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spaceS
            spacing: Theme.spaceXs

            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: "picture_as_pdf"
                tone: VeltoColors.bad
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.name
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.sans(10, Font.Normal, 0)
                color: VeltoColors.text
            }
        }
    }
    // The small round remove button in the top right corner.
    AbstractButton {
        objectName: "receiptRemove"
        visible: root.removable
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.spaceXs
        implicitWidth: 24
        implicitHeight: 24
        padding: 0
        Accessible.role: Accessible.Button
        Accessible.name: "Hapus lampiran"
        onClicked: root.removed()

        background: Rectangle {
            radius: width / 2
            color: Theme.fade(Theme.nearBlack, 0.6)
        }
        contentItem: KitIcon {
            glyph: "close"
            size: 14
            tone: Theme.textOnDark
        }
    }
}
