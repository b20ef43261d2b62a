import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists given from QML.
// qmllint disable

// The box behind a caption: blurred, a colour box (with its colours) or none.
ColumnLayout {
    id: root

    required property StoryComposerState composer

    spacing: Theme.spaceS

    Row {
        spacing: Theme.spaceS

        Repeater {
            model: [{
                    "value": "blur",
                    "label": "Buram",
                    "glyph": "blur_on"
                }, {
                    "value": "solid",
                    "label": "Kotak warna",
                    "glyph": "rectangle"
                }, {
                    "value": "none",
                    "label": "Tanpa latar",
                    "glyph": "format_color_reset"
                }]

            AbstractButton {
                id: chip

                required property var modelData
                readonly property bool current: root.composer.textBg === chip.modelData.value

                leftPadding: 12
                rightPadding: 14
                topPadding: 8
                bottomPadding: 8
                Accessible.role: Accessible.Button
                Accessible.name: chip.modelData.label
                Accessible.selected: chip.current
                onClicked: root.composer.textBg = chip.modelData.value

                background: Rectangle {
                    radius: height / 2
                    color: chip.current ? "white" : Qt.rgba(1, 1, 1, 0.12)
                }
                contentItem: RowLayout {
                    spacing: 6

                    KitIcon {
                        glyph: chip.modelData.glyph
                        size: Theme.sizeIconSmall
                        tone: chip.current ? "#141414" : "white"
                    }
                    Label {
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        color: chip.current ? "#141414" : "white"
                        font: Theme.labelLarge
                    }
                }
            }
        }
    }
    StorySwatchRow {
        Layout.fillWidth: true
        visible: root.composer.textBg === "solid"
        square: true
        colors: root.composer.colorPresets
        current: root.composer.textBgColor
        namePrefix: "Kotak "
        onChosen: color => root.composer.chooseTextBgColor(color)
    }
}
