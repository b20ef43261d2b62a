import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A stored picture fitted in a dialog, zoomed by pinch or wheel and moved by dragging, with
// "Buka / bagikan" under it.
Dialog {
    id: root

    property string path

    signal share

    modal: true
    anchors.centerIn: Overlay.overlay
    parent: Overlay.overlay
    width: parent ? parent.width - 2 * Theme.spaceSM : Theme.sizeSheetWidth
    height: parent ? parent.height - 2 * Theme.spaceSM : Theme.sizeSheetWidth
    padding: Theme.spaceS
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: ColumnLayout { // qmllint disable
        spacing: Theme.spaceS

        Flickable {
            id: view

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: picture.width * picture.scale
            contentHeight: picture.height * picture.scale
            clip: true

            ProtectedImage {
                id: picture

                width: view.width
                height: view.height
                transformOrigin: Item.TopLeft
                path: root.path
                fit: Image.PreserveAspectFit
                semanticLabel: "Lampiran foto"
            }
            PinchHandler {
                target: picture
                minimumScale: 1
                maximumScale: 5
            }
            WheelHandler {
                onWheel: event => picture.scale = Math.max(1, Math.min(5, picture.scale * (event.angleDelta.y > 0 ? 1.1 : 0.9)))
            }
        }
        KitButton {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            text: "Buka / bagikan"
            glyph: "share"
            onClicked: {
                root.close();
                root.share();
            }
        }
    }
}
