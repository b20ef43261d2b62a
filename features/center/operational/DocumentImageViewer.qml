import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Widgets

// An uploaded picture full screen on black: its title and "Unduh / bagikan" above, the picture
// in a pan-and-zoom view (1 to 5 times).
Rectangle {
    id: root

    // {title, path, id}
    required property var image

    signal closed
    signal downloadRequested

    color: Theme.nearBlack
    focus: true
    Keys.onEscapePressed: root.closed()

    Rectangle {
        id: bar

        width: parent.width
        height: Theme.sizeTap + 2 * Theme.spaceS
        color: Theme.nearBlack
        z: 1

        KitToolButton {
            id: back

            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            contentItem: CenterIcon {
                name: "arrow_back"
                tone: Theme.textOnDark
            }
            Accessible.name: "Kembali"
            onClicked: root.closed()
        }
        Label {
            anchors.left: back.right
            anchors.right: share.left
            anchors.margins: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            text: root.image.title ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textOnDark
            font: Theme.appBarTitle
        }
        KitToolButton {
            id: share

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            contentItem: CenterIcon {
                name: "share"
                tone: Theme.textOnDark
            }
            ToolTip.text: "Unduh / bagikan"
            ToolTip.visible: hovered
            Accessible.name: "Unduh / bagikan"
            onClicked: root.downloadRequested()
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: Math.max(width, picture.width * picture.scale)
        contentHeight: Math.max(height, picture.height * picture.scale)

        ProtectedImage {
            id: picture

            anchors.centerIn: parent
            width: flick.width
            height: flick.height
            path: root.image.path ?? ""
            fit: Image.PreserveAspectFit
            semanticLabel: root.image.title ?? ""

            WheelHandler {
                onWheel: event => picture.scale = Math.max(1, Math.min(5, picture.scale * (event.angleDelta.y > 0 ? 1.15 : 1 / 1.15)))
            }
            PinchHandler {
                minimumScale: 1
                maximumScale: 5
            }
        }
    }
}
