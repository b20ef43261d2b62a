import QtQuick
import QtQuick.Controls
import Velto.Home.Banners
import Velto.Widgets

// The editor's live preview of the banner as the home screen will show it.
DiagonalGradient {
    id: root

    required property BannerEditorState editor

    objectName: "bannerPreview"
    radius: 22
    clip: true
    startColor: root.editor.gradientStart
    endColor: root.editor.gradientEnd

    Image {
        id: picture

        anchors.fill: parent
        visible: root.editor.picture.length > 0 && status === Image.Ready
        source: root.editor.picture
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        visible: picture.visible
        gradient: Gradient {
            GradientStop {
                position: 0.35
                color: Theme.transparent
            }
            GradientStop {
                position: 1
                color: Theme.bannerScrim
            }
        }
    }
    Column {
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceL
        spacing: 3

        Label {
            objectName: "previewTitle"
            width: parent.width
            text: root.editor.title.length > 0 ? root.editor.title : "Judul banner"
            textFormat: Text.PlainText
            font: Theme.headlineSmall
            color: Theme.bannerInk
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            visible: root.editor.subtitle.length > 0
            text: root.editor.subtitle
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.fade(Theme.bannerInk, 0.7)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    CornerCover {
        visible: picture.visible
        cornerRadius: root.radius
    }
}
