import QtQuick
import QtMultimedia

// The Qt 6.4 linter does not resolve the media player's metadata keys.
// qmllint disable

// Reads a picked video's picture size and length, so that the composer can hold it to its limits
// before publishing; it plays nothing and lets the file go once read.
Item {
    id: root

    required property url source

    signal probed(int width, int height, real seconds)

    MediaPlayer {
        id: player

        source: root.source
        onMediaStatusChanged: {
            if (player.mediaStatus !== MediaPlayer.LoadedMedia)
                return;
            const size = player.metaData.value(MediaMetaData.Resolution);
            root.probed(size ? Math.round(size.width) : 0, size ? Math.round(size.height) : 0, player.duration / 1000);
            player.source = "";
        }
    }
}
