import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A stamp's preview in a white square, fetched with the user's credentials.
Rectangle {
    id: root

    property string source
    property real size: Theme.sizeThumb * 0.6

    implicitWidth: root.size
    implicitHeight: root.size
    radius: Theme.radiusNote
    color: Theme.qrGround
    border.width: Theme.sizeHairline
    border.color: VeltoColors.line

    Image {
        id: thumb

        anchors.fill: parent
        anchors.margins: Theme.spaceXs
        source: root.source.length > 0 ? AuthImage.source(root.source) : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        Accessible.name: "Pratinjau cap"
    }
    KitIcon {
        anchors.centerIn: parent
        visible: thumb.status !== Image.Ready
        glyph: "approval"
        tone: LettersUi.tone("frameNote")
    }
}
