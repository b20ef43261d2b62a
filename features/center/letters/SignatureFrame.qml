import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The white frame that shows a stored default signature, or says that none is stored.
Rectangle {
    id: root

    // The signature image's address; empty when none is stored.
    property string path
    property real imageHeight: Theme.sizeThumb * 0.75

    objectName: "signatureFrame"
    implicitHeight: Math.max(root.imageHeight + 2 * Theme.spaceM, content.implicitHeight + 2 * Theme.spaceM)
    radius: Theme.radiusControl
    color: Theme.qrGround
    border.width: Theme.sizeHairline
    border.color: VeltoColors.line

    Item {
        id: content

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        implicitHeight: root.path.length > 0 ? root.imageHeight : note.implicitHeight

        Image {
            id: picture

            objectName: "signatureImage"
            anchors.centerIn: parent
            width: parent.width
            height: root.imageHeight
            visible: root.path.length > 0 && picture.status === Image.Ready
            source: root.path.length > 0 ? AuthImage.source(CenterUi.fileUrl(root.path)) : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: false
            Accessible.role: Accessible.Graphic
            Accessible.name: "Tanda tangan default"
        }
        Label {
            id: note

            objectName: "signatureNote"
            anchors.centerIn: parent
            width: parent.width
            visible: root.path.length === 0 || picture.status === Image.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.path.length === 0 ? "Belum ada tanda tangan tersimpan" : "Pratinjau tidak tersedia"
            textFormat: Text.PlainText
            font: Theme.helper
            color: LettersUi.tone("frameNote")
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: Theme.sizeSpinnerSmall
            height: Theme.sizeSpinnerSmall
            running: picture.status === Image.Loading
            visible: picture.status === Image.Loading
        }
    }
}
