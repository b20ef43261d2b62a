import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A picture of a chat attachment, fetched with the signed-in user's token: a plain block while
// it arrives, the broken-image block when it cannot be loaded.
Rectangle {
    id: root

    property string attachmentId
    property int fillMode: Image.PreserveAspectCrop
    property int decodeWidth: 720

    color: VeltoColors.surface2
    clip: true

    Image {
        id: picture

        anchors.fill: parent
        source: root.attachmentId.length > 0 ? AuthImage.source(SocialUi.mediaUrl(root.attachmentId)) : ""
        fillMode: root.fillMode
        asynchronous: true
        sourceSize.width: root.decodeWidth
    }
    KitIcon {
        anchors.centerIn: parent
        visible: root.attachmentId.length === 0 || picture.status === Image.Error
        glyph: "broken_image"
        tone: VeltoColors.faint
        Accessible.role: Accessible.Graphic
        Accessible.name: "Gambar tidak bisa dimuat"
    }
}
