import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.Widgets

// qmllint disable

// One stored file inside the program: a photo to zoom, a PDF's pages, a video with its controls,
// or a card with the file's size, kind and summary and a way to open it elsewhere.
Rectangle {
    id: root

    property var file: ({})
    readonly property bool darkView: preview.darkViewer

    signal back

    objectName: "drivePreviewScreen"
    Keys.onEscapePressed: root.back()
    color: preview.view === "image" ? Theme.nearBlack : (root.darkView ? Theme.nearBlack : VeltoColors.paper)
    Component.onCompleted: preview.open(root.file)

    DrivePreviewState {
        id: preview

        objectName: "drivePreviewState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    // A PDF or a video is shown on a dark page under a dark bar, so the bar draws its own title
    // and icons in the viewer's colours.
    ToolBar {
        id: bar

        readonly property color ink: root.darkView ? Theme.textOnDark : VeltoColors.text

        objectName: "drivePreviewBar"
        width: parent.width
        background: Rectangle {
            color: root.darkView ? Theme.videoEditorBar : VeltoColors.paper
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            RoundIconButton {
                Layout.leftMargin: Theme.spaceS
                glyph: Theme.iconBack
                ink: bar.ink
                fill: Theme.transparent
                // App-bar actions: bare icons, with no ring on the bar.
                outlineWidth: 0
                tooltip: "Kembali"
                onClicked: root.back()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                text: preview.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.ink
                font: Theme.listTitle
            }
            Row {
                Layout.rightMargin: Theme.spaceS

                RoundIconButton {
                    glyph: Theme.iconShare
                    tooltip: "Bagikan"
                    ink: bar.ink
                    fill: Theme.transparent
                    outlineWidth: 0
                    onClicked: preview.openExternally(true)
                }
                RoundIconButton {
                    glyph: Theme.iconOpenExternal
                    tooltip: "Buka dengan aplikasi lain"
                    ink: bar.ink
                    fill: Theme.transparent
                    outlineWidth: 0
                    onClicked: preview.openExternally(false)
                }
            }
        }
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        Column {
            anchors.centerIn: parent
            visible: preview.view === "loading"
            spacing: 10

            ProgressBar {
                width: 160
                indeterminate: !(preview.progress > 0 && preview.progress < 1)
                value: preview.progress
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: preview.loadingText
                textFormat: Text.PlainText
                color: root.darkView ? Theme.textOnDarkMuted : VeltoColors.muted
            }
        }
        ErrorNote {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, Theme.sizeColumnWidth)
            visible: preview.view === "error"
            error: preview.errorText
            canRetry: true
            onRetry: preview.retry()
        }
        Flickable {
            id: photo

            anchors.fill: parent
            visible: preview.view === "image"
            contentWidth: Math.max(width, image.width * image.scale)
            contentHeight: Math.max(height, image.height * image.scale)
            clip: true
            Accessible.name: "Foto dari " + preview.title

            Image {
                id: image

                objectName: "drivePreviewImage"
                width: photo.width
                height: photo.height
                anchors.centerIn: parent
                source: preview.view === "image" ? preview.imageSource : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                transformOrigin: Item.Center

                WheelHandler {
                    onWheel: event => image.scale = Math.max(1, Math.min(4, image.scale * (event.angleDelta.y > 0 ? 1.15 : 1 / 1.15)))
                }
                PinchHandler {
                    minimumScale: 1
                    maximumScale: 4
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: image.status === Image.Loading
            }
            Column {
                anchors.centerIn: parent
                visible: image.status === Image.Error

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: "broken_image"
                    tone: Theme.textOnDarkMuted
                }
                Label {
                    text: "Gambar tidak bisa dimuat"
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: preview.view === "pdf"

            sourceComponent: PdfFilePagesView {
                objectName: "drivePdfView"
                source: preview.localUrl
            }
        }
        Loader {
            anchors.fill: parent
            active: preview.view === "video"

            sourceComponent: Item {
                MediaPlayer {
                    id: player

                    source: preview.localUrl
                    audioOutput: AudioOutput {}
                    Component.onCompleted: player.play()
                }
                VideoSurface {
                    anchors.fill: parent
                    anchors.bottomMargin: 48
                    player: player
                    Accessible.role: Accessible.Button
                    Accessible.name: player.playbackState === MediaPlayer.PlayingState ? "Jeda video" : "Putar video"

                    TapHandler {
                        onTapped: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: player.playbackState !== MediaPlayer.PlayingState
                        glyph: "play_arrow"
                        size: 64
                        tone: Theme.textOnDarkMuted
                    }
                }
                KitSlider {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceS
                    from: 0
                    to: Math.max(1, player.duration)
                    value: player.position
                    Accessible.name: "Posisi video"
                    onMoved: player.setPosition(value)
                }
            }
        }
        Flickable {
            anchors.fill: parent
            visible: preview.view === "other"
            contentHeight: card.implicitHeight + 48

            ColumnLayout {
                id: card

                x: 24
                y: 24
                width: parent.width - 48
                spacing: Theme.spaceM

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 88
                    height: 88
                    radius: 44
                    color: Qt.alpha(VeltoColors.kraftDark, 0.12)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconDocument
                        size: 42
                        tone: VeltoColors.kraftDark
                    }
                }
                Label {
                    objectName: "drivePreviewTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: preview.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: preview.sizeLine
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Pratinjau belum tersedia untuk jenis file ini."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                }
                KitButton {
                    Layout.alignment: Qt.AlignHCenter
                    glyph: Theme.iconOpenExternal
                    text: "Buka dengan aplikasi lain"
                    onClicked: preview.openExternally(false)
                }
                Label {
                    visible: preview.summary !== ""
                    text: "Ringkasan"
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    visible: preview.summary !== ""
                    text: preview.summary
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                }
            }
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
