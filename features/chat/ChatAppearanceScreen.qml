pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// "Tampilan chat": the chat's own colour mode, wallpaper, text size and bubble colour, with a
// preview drawn in the chat's palette.
Rectangle {
    id: root

    signal closeRequested

    objectName: "chatAppearanceScreen"
    color: VeltoColors.paper

    ChatAppearanceScreenState {
        id: look

        objectName: "chatAppearanceState"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceL

                KitToolButton {
                    objectName: "appearanceBack"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: root.closeRequested()
                }
                Label {
                    objectName: "appearanceTitle"
                    Layout.fillWidth: true
                    text: "Tampilan chat"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
        }
        ScrollView {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: Math.min(scroller.availableWidth, 720)
                x: (scroller.availableWidth - width) / 2
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spaceL
                    Layout.bottomMargin: Theme.spaceSM
                    text: "Disimpan lokal di perangkat ini"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font.pointSize: Theme.caption.pointSize
                }
                ChatAppearancePreview {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    look: look
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    spacing: 0

                    SectionTitle {
                        Layout.fillWidth: true
                        title: "Mode warna"
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 40
                        radius: Theme.radiusPanel
                        clip: true
                        color: VeltoColors.surface
                        border.width: 1
                        border.color: VeltoColors.line

                    RowLayout {
                        objectName: "modeChoice"
                        anchors.fill: parent
                        anchors.margins: Theme.sizeHairline
                        spacing: 0

                        Repeater {
                            model: [
                                {
                                    value: "light",
                                    label: "Terang",
                                    glyph: "wb_sunny"
                                },
                                {
                                    value: "auto",
                                    label: "Otomatis",
                                    glyph: "brightness_auto"
                                },
                                {
                                    value: "dark",
                                    label: "Gelap",
                                    glyph: "dark_mode"
                                }
                            ]
                            delegate: ChatSegment {
                                required property var modelData
                                required property int index

                                Layout.fillWidth: true
                                label: modelData.label
                                glyph: modelData.glyph
                                selected: look.mode === modelData.value
                                first: index === 0
                                last: index === 2
                                onChosen: look.setMode(modelData.value)
                            }
                        }
                    }
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        text: "Otomatis mengikuti tema aplikasi (Profil → Tampilan)."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font.pointSize: Theme.caption.pointSize
                    }
                    SectionTitle {
                        Layout.fillWidth: true
                        title: "Wallpaper"
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: [
                                {
                                    value: "dots",
                                    label: "Tekstur"
                                },
                                {
                                    value: "soft",
                                    label: "Lembut"
                                },
                                {
                                    value: "plain",
                                    label: "Polos"
                                }
                            ]
                            delegate: ChatWallpaperTile {
                                id: tile

                                required property var modelData

                                objectName: "wallpaperTile_" + modelData.value
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                label: modelData.label
                                selected: look.wallpaper === modelData.value
                                onChosen: look.setWallpaper(modelData.value)

                                ChatWallpaper {
                                    anchors.fill: parent
                                    anchors.margins: tile.selected ? 2.5 : 1
                                    radius: Theme.radiusNote
                                    wallpaper: tile.modelData.value
                                    wallpaperPath: look.wallpaperPath
                                    dark: look.dark
                                    background: look.background
                                    Accessible.ignored: true
                                }
                            }
                        }
                        ChatWallpaperTile {
                            id: customTile

                            objectName: "customWallpaperTile"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Foto sendiri"
                            selected: look.wallpaper === "custom"
                            onChosen: pictureSheet.show()

                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: customTile.selected ? 2.5 : 1
                                radius: Theme.radiusNote
                                visible: !look.hasWallpaperPicture
                                color: VeltoColors.paper2

                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: "add_photo_alternate"
                                    tone: VeltoColors.muted
                                }
                            }
                            ChatWallpaper {
                                anchors.fill: parent
                                anchors.margins: customTile.selected ? 2.5 : 1
                                visible: look.hasWallpaperPicture
                                radius: Theme.radiusNote
                                wallpaper: "custom"
                                wallpaperPath: look.wallpaperPath
                                dark: false
                                background: look.background
                                Accessible.ignored: true
                            }
                        }
                    }
                    SectionTitle {
                        Layout.fillWidth: true
                        title: "Ukuran teks"
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Label {
                            text: "A"
                            color: VeltoColors.muted
                            font.pointSize: Theme.caption.pointSize
                            Accessible.ignored: true
                        }
                        KitSlider {
                            id: sizeSlider

                            objectName: "fontSizeSlider"
                            Layout.fillWidth: true
                            from: 12
                            to: 20
                            stepSize: 1
                            snapMode: Slider.SnapAlways
                            value: look.fontSize
                            Material.accent: Theme.accent
                            Accessible.name: "Ukuran teks " + look.fontSize
                            onMoved: look.setFontSize(value)
                            ToolTip.visible: pressed
                            ToolTip.text: look.fontSize
                        }
                        Label {
                            text: "A"
                            color: VeltoColors.text
                            font.pointSize: Theme.appBarTitle.pointSize
                            font.weight: Font.DemiBold
                            Accessible.ignored: true
                        }
                        Label {
                            objectName: "fontSizeLabel"
                            Layout.minimumWidth: 40
                            text: look.fontSize + "px"
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            font.pointSize: Theme.chip.pointSize
                        }
                    }
                    SectionTitle {
                        Layout.fillWidth: true
                        title: "Warna bubble saya"
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceM

                        // Counted, not the list itself: every choice gives a new list, and its
                        // new delegates would drop the keyboard's place.
                        Repeater {
                            model: look.swatches.length
                            delegate: ChatBubbleSwatch {
                                required property int index
                                readonly property var swatch: look.swatches[index]

                                objectName: "bubbleSwatch_" + index
                                label: swatch.label
                                fill: swatch.color
                                selected: swatch.selected
                                checkColor: swatch.checkColor
                                onChosen: look.chooseBubble(index)
                            }
                        }
                    }
                    KitButton {
                        objectName: "resetAppearance"
                        Layout.topMargin: Theme.spaceXxl
                        Layout.bottomMargin: Theme.spaceXxl
                        glyph: "restart_alt"
                        text: "Kembalikan bawaan"
                        onClicked: look.resetDefaults()
                    }
                }
            }
        }
    }
    ChatPictureSheet {
        id: pictureSheet

        onPicked: path => look.useWallpaperFile(path)
    }
}
