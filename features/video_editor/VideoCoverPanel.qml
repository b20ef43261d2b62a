import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// "Sampul": the chosen cover, the cover slider, a frame from the video or a gallery picture.
ColumnLayout {
    id: root

    // The editor screen: its colours, its state and its player actions.
    required property Item page

    spacing: Theme.spaceS

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Image {
            visible: page.editor.cover.length > 0
            source: page.editor.coverUrl
            Layout.preferredWidth: 44
            Layout.preferredHeight: 60
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 88
            Accessible.name: "Sampul terpilih"
        }
        VideoPanelLabel {
            objectName: "videoCoverLine"
            Layout.fillWidth: true
            text: page.editor.cover.length > 0 ? "Sampul siap · frame " + page.editor.clock(page.editor.coverAt) : "Geser untuk memilih frame sampul (" + page.editor.clock(page.editor.coverAt) + ")"
        }
        IconToolButton {
            visible: page.editor.cover.length > 0
            glyph: "close"
            tooltip: "Hapus sampul"
            tone: page.ink
            onClicked: page.editor.removeCover()
        }
    }
    KitSlider {
        id: coverSlider

        objectName: "videoCoverSlider"
        Layout.fillWidth: true
        from: page.editor.trimStart
        to: Math.max(page.editor.trimEnd, page.editor.trimStart + 0.1)
        function sync() {
            coverSlider.value = page.editor.coverAt;
        }

        Component.onCompleted: coverSlider.sync()
        Material.accent: page.accent
        Accessible.name: "Sampul di " + page.editor.clock(page.editor.coverAt)
        onMoved: page.pauseAt(page.editor.setCoverTime(coverSlider.value))

        Connections {
            target: page.editor

            function onChanged() {
                Qt.callLater(coverSlider.sync);
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        VideoDarkButton {
            page: root.page
            objectName: "videoCoverFrame"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Pakai frame ini"
            glyph: "photo_camera"
            busy: page.editor.capturing
            enabled: page.editor.ready && !page.editor.capturing
            onClicked: page.captureCover()
        }
        VideoDarkButton {
            page: root.page
            objectName: "videoCoverGallery"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Dari galeri"
            glyph: "photo_library"
            onClicked: page.editor.pickCover()
        }
    }
    Item {
        Layout.fillHeight: true
    }
}
