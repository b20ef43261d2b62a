import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// An attendance photo under its caption, in a 3:4 frame: the picture fetched with the user's
// credentials, a crossed-out camera without one, a broken image when it fails.
ColumnLayout {
    id: root

    property string label
    // The image source ("" when the record has no photo).
    property string source

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: width / 0.75
        radius: Theme.radiusControl
        color: VeltoColors.paper2
        clip: true

        Image {
            id: picture

            objectName: "absPhoto"
            anchors.fill: parent
            visible: root.source.length > 0 && picture.status === Image.Ready
            source: root.source
            sourceSize: Qt.size(parent.width * 2, 0) // qmllint disable
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        KitIcon {
            anchors.centerIn: parent
            visible: !picture.visible
            glyph: root.source.length === 0 ? "no_photography" : "broken_image"
            size: 32
            tone: VeltoColors.faint
        }
    }
}
