import QtQuick
import QtMultimedia
import Velto.Widgets

// The picture of a media player: every view that plays a video shows it here, giving the surface
// its player instead of setting the player's video output, so that the picture is taken off the
// player before it goes (VideoSurfaceItem). Items declared inside lie over the picture.
VideoSurfaceItem {
    id: root

    // How the picture fills the surface.
    property alias fillMode: picture.fillMode
    // Where the picture lies in the surface, and the part of the source frame it shows (the Qt 6.4
    // linter knows no rect type).
    readonly property rect contentRect: picture.contentRect // qmllint disable
    readonly property rect sourceRect: picture.sourceRect // qmllint disable

    output: picture

    VideoOutput {
        id: picture

        anchors.fill: parent
    }
}
