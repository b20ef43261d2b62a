import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over
// from C++.
// qmllint disable

// The composer's tool bar and, above it, the panel of the open tool: font, text colour, size,
// background (text stories) and caption box (photos and videos).
ColumnLayout {
    id: root

    required property StoryComposerState composer
    readonly property bool media: !root.composer.textMode
    readonly property bool hasFile: root.media && root.composer.filePath.length > 0

    spacing: Theme.spaceS

    Item {
        id: panelHost

        objectName: "storyToolPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: root.composer.tool.length > 0 ? panel.implicitHeight : 0
        clip: true

        Behavior on Layout.preferredHeight {
            NumberAnimation {
                duration: Theme.motionFast
                easing.type: Easing.OutCubic
            }
        }

        ColumnLayout {
            id: panel

            // The backgrounds' strip takes the room it needs where the window has it: a swatch
            // past the panel's edge is cut off.
            width: Math.min(parent.width - 2 * Theme.spaceM, root.composer.tool === "background" ? Math.max(560, backgrounds.contentWidth) : 560)
            x: (parent.width - width) / 2
            spacing: Theme.spaceS

            StoryFontPanel {
                Layout.fillWidth: true
                visible: root.composer.tool === "font"
                composer: root.composer
            }
            StoryColorPanel {
                Layout.fillWidth: true
                visible: root.composer.tool === "color"
                composer: root.composer
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.composer.tool === "size"
                spacing: Theme.spaceXs

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Label {
                        text: "A"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    KitSlider {
                        id: sizeSlider

                        Layout.fillWidth: true
                        from: 18
                        to: 72
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: root.composer.textMode ? root.composer.textSize : root.composer.captionSize
                        Accessible.name: "Ukuran teks"
                        onMoved: {
                            if (root.composer.textMode)
                                root.composer.textSize = value;
                            else
                                root.composer.captionSize = value;
                        }
                        ToolTip.visible: sizeSlider.pressed
                        ToolTip.text: String(Math.round(sizeSlider.value))
                    }
                    Label {
                        text: "A"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "storySizeReadout"
                        Layout.preferredWidth: 32
                        horizontalAlignment: Text.AlignRight
                        text: String(root.composer.sizeReadout)
                        textFormat: Text.PlainText
                        color: "white"
                        font: Theme.labelLarge
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.media
                    text: "Cubit teks untuk memperbesar/memutar, seret untuk memindahkan."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font: Theme.labelSmall
                }
            }
            StoryBackgroundPanel {
                id: backgrounds

                objectName: "storyBackgrounds"
                Layout.fillWidth: true
                visible: root.composer.tool === "background"
                composer: root.composer
            }
            StoryTextBgPanel {
                Layout.fillWidth: true
                visible: root.composer.tool === "textBg"
                composer: root.composer
            }
        }
    }
    Flickable {
        id: toolbar

        // Scrolls the row so that a button that just appeared past its edge can be seen.
        function reveal(button: Item) {
            // The row places a button that just appeared only at its next polish.
            tools.forceLayout();
            const right = tools.x + button.x + button.width;
            if (right > toolbar.contentX + toolbar.width)
                toolbar.contentX = Math.min(right - toolbar.width, Math.max(0, toolbar.contentWidth - toolbar.width));
        }

        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spaceS
        implicitHeight: tools.implicitHeight
        contentWidth: tools.implicitWidth
        contentHeight: tools.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A sideways list moves by itself only for sideways wheel steps; at a desk the usual wheel
        // moves it too, while it has more than it shows.
        WheelHandler {
            target: null
            enabled: toolbar.contentWidth + toolbar.leftMargin + toolbar.rightMargin > toolbar.width
            onWheel: event => {
                const delta = Math.abs(event.angleDelta.y) >= Math.abs(event.angleDelta.x) ? event.angleDelta.y : event.angleDelta.x;
                const start = toolbar.originX - toolbar.leftMargin;
                const end = Math.max(start, toolbar.originX + toolbar.contentWidth + toolbar.rightMargin - toolbar.width);
                toolbar.contentX = Math.max(start, Math.min(end, toolbar.contentX - delta));
            }
        }
        Row {
            id: tools

            x: Math.max(0, (parent.parent.width - width) / 2)

            StoryToolButton {
                visible: root.media
                glyph: "photo_library"
                label: "Galeri"
                onClicked: root.composer.pick("gallery")
            }
            StoryToolButton {
                visible: root.media
                glyph: "photo_camera"
                label: "Foto"
                onClicked: root.composer.pick("photo")
            }
            StoryToolButton {
                visible: root.media
                glyph: "videocam"
                label: "Video"
                onClicked: root.composer.pick("video")
            }
            Item {
                visible: root.media
                width: 9
                height: 44

                Rectangle {
                    anchors.centerIn: parent
                    width: 1
                    height: 32
                    color: Qt.rgba(1, 1, 1, 0.2)
                }
            }
            StoryToolButton {
                visible: root.hasFile && !root.composer.video
                glyph: "auto_awesome"
                label: "Stiker & edit"
                onClicked: root.composer.decoratePhoto()
            }
            StoryToolButton {
                visible: root.hasFile
                glyph: "title"
                label: "Teks"
                selected: root.composer.editingCaption
                onClicked: {
                    if (root.composer.editingCaption)
                        root.composer.endCaptionEdit();
                    else
                        root.composer.startCaptionEdit();
                }
            }
            StoryToolButton {
                glyph: "text_fields"
                label: "Font"
                selected: root.composer.tool === "font"
                onClicked: root.composer.tool = "font"
            }
            StoryToolButton {
                label: "Warna"
                selected: root.composer.tool === "color"
                onClicked: root.composer.tool = "color"
                dot: Rectangle {
                    width: 22
                    height: 22
                    radius: 11
                    color: root.composer.textColor
                    border.width: 2
                    border.color: "white"
                }
            }
            StoryToolButton {
                glyph: "format_size"
                label: "Ukuran"
                selected: root.composer.tool === "size"
                onClicked: root.composer.tool = "size"
            }
            StoryToolButton {
                objectName: "storyAlign"
                glyph: root.composer.align === "left" ? "format_align_left" : root.composer.align === "right" ? "format_align_right" : "format_align_center"
                label: "Rata"
                // The icon shows the alignment; so does the name to whoever hears it.
                Accessible.name: root.composer.align === "left" ? "Rata kiri" : root.composer.align === "right" ? "Rata kanan" : "Rata tengah"
                onClicked: root.composer.cycleAlign()
            }
            StoryToolButton {
                visible: root.media
                glyph: root.composer.textBg === "blur" ? "blur_on" : root.composer.textBg === "solid" ? "rectangle" : "format_color_reset"
                label: "Latar teks"
                selected: root.composer.tool === "textBg"
                onClicked: root.composer.tool = "textBg"
            }
            StoryToolButton {
                id: resetButton

                visible: root.media && root.composer.layoutMoved
                glyph: "restart_alt"
                label: "Atur ulang"
                onClicked: root.composer.resetLayout()
                // It appears once the caption is moved, at the end of the row: a narrow window
                // would leave it out of sight.
                onVisibleChanged: if (resetButton.visible)
                    Qt.callLater(toolbar.reveal, resetButton)
            }
            StoryToolButton {
                visible: root.composer.textMode
                label: "Latar"
                selected: root.composer.tool === "background"
                onClicked: root.composer.tool = "background"
                dot: StoryBackdrop {
                    width: 22
                    height: 22
                    circle: true
                    background: root.composer.background
                }
            }
        }
    }
}
