import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor the multimedia types.
// qmllint disable

// A video of the conversation over the whole window, on black: played while it arrives (or from
// the private cache, or the sender's own copy) with a tap-to-pause picture and a seek bar between
// the position and the length.
Popup {
    id: root

    required property ConversationScreenState conv
    property string url
    property string title
    property string fileName
    property string localPath

    function show(url: string, title: string, fileName: string, localPath: string) {
        root.url = url;
        root.title = title;
        root.fileName = fileName;
        root.localPath = localPath;
        root.open();
        viewerState.load(url, fileName, localPath);
    }

    objectName: "videoViewer"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Item {
    }
    // The player lives only while the page is open; closing releases it with the page.
    onClosed: viewerState.release()
    background: Rectangle {
        color: Theme.cropBackground
    }

    VideoViewerState {
        id: viewerState
    }

    contentItem: Loader {
        active: root.visible
        focus: true
        sourceComponent: ColumnLayout {
            id: page

            objectName: "videoViewerPage"
            // What the state gave the player: a stream handed over as a device leaves the
            // player's own source empty.
            readonly property bool ready: viewerState.source.toString().length > 0 && [MediaPlayer.LoadedMedia, MediaPlayer.BufferingMedia, MediaPlayer.BufferedMedia, MediaPlayer.EndOfMedia].indexOf(player.mediaStatus) >= 0
            readonly property bool playing: player.playbackState === MediaPlayer.PlayingState

            function toggle() {
                if (page.playing)
                    player.pause();
                else
                    player.play();
            }

            spacing: 0

            MediaPlayer {
                id: player

                audioOutput: AudioOutput {
                }
                // The state hands the player what to play: a file, or the stream as it arrives.
                Component.onCompleted: viewerState.attach(player)
                onErrorOccurred: viewerState.playerFailed()
                onMediaStatusChanged: if (mediaStatus === MediaPlayer.InvalidMedia)
                    viewerState.playerFailed()
            }

            // The dark title bar.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 56
                color: Theme.cropBackground

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spaceXs
                    anchors.rightMargin: Theme.spaceS
                    spacing: Theme.spaceXs

                    KitToolButton {
                        objectName: "videoViewerBack"
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        text: Theme.iconBack
                        Material.foreground: Theme.textOnDark
                        ToolTip.visible: hovered
                        ToolTip.text: "Kembali"
                        Accessible.name: "Kembali"
                        onClicked: root.close()
                    }
                    Label {
                        objectName: "videoViewerTitle"
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.textOnDark
                        font.pointSize: Theme.titleMediumBold.pointSize
                        font.weight: Font.DemiBold
                    }
                    KitToolButton {
                        objectName: "videoViewerShare"
                        visible: root.url.length > 0
                        font.family: Theme.iconFamily
                        text: "share"
                        Material.foreground: Theme.textOnDark
                        ToolTip.visible: hovered
                        ToolTip.text: "Bagikan"
                        Accessible.name: "Bagikan"
                        onClicked: root.conv.openRemoteFile(root.url, root.fileName, true)
                    }
                    KitToolButton {
                        objectName: "videoViewerOpen"
                        visible: root.url.length > 0
                        font.family: Theme.iconFamily
                        text: "open_in_new"
                        Material.foreground: Theme.textOnDark
                        ToolTip.visible: hovered
                        ToolTip.text: "Buka dengan aplikasi lain"
                        Accessible.name: "Buka dengan aplikasi lain"
                        onClicked: root.conv.openRemoteFile(root.url, root.fileName, false)
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // Failed: what went wrong and another try.
                ColumnLayout {
                    objectName: "videoViewerError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * Theme.spaceL, 420)
                    visible: viewerState.error.length > 0
                    spacing: Theme.spaceS

                    KitIcon {
                        Layout.alignment: Qt.AlignHCenter
                        glyph: "videocam_off"
                        size: 40
                        tone: Theme.fade(Theme.cropInk, 0.54)
                    }
                    Label {
                        objectName: "videoViewerErrorText"
                        Layout.fillWidth: true
                        text: viewerState.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.textOnDarkMuted
                    }
                    Button {
                        objectName: "videoViewerRetry"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Coba lagi"
                        Material.foreground: Theme.textOnDark
                        leftPadding: Theme.spaceM
                        rightPadding: Theme.spaceM
                        contentItem: RowLayout {
                            spacing: Theme.spaceXs
                            KitIcon {
                                glyph: "refresh"
                                size: 18
                                tone: Theme.textOnDark
                            }
                            Label {
                                text: "Coba lagi"
                                color: Theme.textOnDark
                            }
                        }
                        background: Rectangle {
                            implicitHeight: 40
                            radius: height / 2
                            color: Theme.transparent
                            border.width: 1
                            border.color: Theme.fade(Theme.cropInk, 0.38)
                        }
                        onClicked: viewerState.retry()
                    }
                }
                // Loading: the spinner, and how much has arrived while it downloads.
                ColumnLayout {
                    anchors.centerIn: parent
                    visible: viewerState.error.length === 0 && !page.ready
                    spacing: Theme.spaceS

                    BusyIndicator {
                        objectName: "videoViewerLoading"
                        Layout.alignment: Qt.AlignHCenter
                        running: parent.visible
                        Material.accent: Theme.cropInk
                        Accessible.name: "Memuat video"
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        visible: viewerState.progress > 0 && viewerState.progress < 1
                        text: Math.round(viewerState.progress * 100) + "%"
                        textFormat: Text.PlainText
                        color: Theme.textOnDarkMuted
                    }
                }
                // Ready: the picture, and the position, seek bar and length under it.
                ColumnLayout {
                    anchors.fill: parent
                    visible: page.ready && viewerState.error.length === 0
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        VideoSurface {
                            objectName: "videoViewerPicture"
                            anchors.fill: parent
                            player: player
                            fillMode: VideoOutput.PreserveAspectFit
                        }
                        KitIcon {
                            objectName: "videoViewerPlayIcon"
                            anchors.centerIn: parent
                            glyph: "play_arrow"
                            size: 72
                            tone: Theme.textOnDarkMuted
                            opacity: page.playing ? 0 : 1
                            Behavior on opacity  {
                                NumberAnimation {
                                    duration: Motion.reduced ? 0 : 200
                                }
                            }
                        }
                        // The picture is the play/pause button: a click, or Space, Return or
                        // Enter once it has the focus, which it takes as the page opens.
                        T.AbstractButton {
                            id: playToggle

                            objectName: "videoViewerToggle"
                            anchors.fill: parent
                            focus: true
                            focusPolicy: Qt.StrongFocus
                            background: null
                            contentItem: null
                            Accessible.role: Accessible.Button
                            Accessible.name: page.playing ? "Jeda video" : "Putar video"
                            Accessible.onPressAction: page.toggle()
                            Keys.onReturnPressed: event => UiKit.pressFromKeys(playToggle, event)
                            Keys.onEnterPressed: event => UiKit.pressFromKeys(playToggle, event)
                            onClicked: page.toggle()

                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 8
                        Layout.bottomMargin: 12
                        spacing: Theme.spaceS

                        Label {
                            objectName: "videoViewerPosition"
                            text: viewerState.formatTime(player.position)
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: Theme.textOnDarkMuted
                        }
                        Item {
                            id: seekBar

                            objectName: "videoViewerSeek"
                            Layout.fillWidth: true
                            implicitHeight: 20

                            function seek(x: real) {
                                if (player.duration > 0 && player.seekable)
                                    player.position = Math.max(0, Math.min(1, x / seekBar.width)) * player.duration;
                            }

                            Rectangle {
                                id: track

                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: 5
                                radius: height / 2
                                color: Theme.fade(Theme.cropInk, 0.1)
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: track.width * Math.max(0, Math.min(1, player.bufferProgress))
                                height: track.height
                                radius: track.radius
                                color: Theme.fade(Theme.cropInk, 0.24)
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: player.duration > 0 ? track.width * Math.min(1, player.position / player.duration) : 0
                                height: track.height
                                radius: track.radius
                                color: Theme.accent
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onPressed: mouse => seekBar.seek(mouse.x)
                                onPositionChanged: mouse => {
                                    if (pressed)
                                        seekBar.seek(mouse.x);
                                }
                            }
                        }
                        Label {
                            objectName: "videoViewerDuration"
                            text: viewerState.formatTime(player.duration)
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: Theme.textOnDarkMuted
                        }
                    }
                }
            }
        }
    }
}
