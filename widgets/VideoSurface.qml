import QtQuick
import QtMultimedia
import Velto.Widgets

// The picture of a media player: every view that plays a video shows it here, giving the surface
// its player instead of setting the player's video output, so that the picture is taken off the
// player before it goes (VideoSurfaceItem). Items declared inside lie over the picture. Where the
// window draws in software the surface draws the frames itself, and the rectangles below follow
// its frames.
VideoSurfaceItem {
    id: root

    // Where the picture lies in the surface, and the part of the source frame it shows (the Qt 6.4
    // linter knows no rect type).
    readonly property rect contentRect: root.drawsFrames ? root.frameRect : picture.contentRect // qmllint disable
    readonly property rect sourceRect: root.drawsFrames ? root.frameSourceRect : picture.sourceRect // qmllint disable

    output: picture

    VideoOutput {
        id: picture

        anchors.fill: parent
        fillMode: root.fillMode
    }
}
