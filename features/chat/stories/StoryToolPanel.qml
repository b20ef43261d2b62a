import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over
// from C++.
// qmllint disable

// The composer's tool bar and the panel of the open tool: font, text colour, size, background
// (text stories) and caption box (photos and videos).
ColumnLayout {
    id: root

    required property StoryComposerState composer

    spacing: Theme.spaceS

    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceM
        Layout.rightMargin: Theme.spaceM
        visible: root.composer.tool.length > 0 && root.composer.tool !== "color"
        spacing: Theme.spaceS

        Repeater {
            model: root.composer.tool === "font" ? root.composer.fonts : []

            StoryPickChip {
                required property string modelData

                text: modelData
                glyph: root.composer.fontFamily === modelData ? Theme.iconCheck : "text_fields"
                onClicked: root.composer.fontFamily = modelData
            }
        }
        Slider {
            visible: root.composer.tool === "size"
            width: 260
            from: 18
            to: 72
            value: root.composer.textMode ? root.composer.textSize : root.composer.captionSize
            Accessible.name: "Ukuran teks"
            onMoved: {
                if (root.composer.textMode)
                    root.composer.textSize = value;
                else
                    root.composer.captionSize = value;
            }
        }
        Repeater {
            model: root.composer.tool === "background" ? root.composer.backgrounds : []

            AbstractButton {
                required property string modelData

                width: 40
                height: 40
                Accessible.name: "Latar " + (index + 1)
                onClicked: root.composer.background = modelData

                required property int index

                contentItem: StoryBackdrop {
                    circle: true
                    background: parent.modelData
                }
                background: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.width: root.composer.background === parent.modelData ? 3 : 0
                    border.color: "white"
                }
            }
        }
        Repeater {
            model: root.composer.tool === "textBg" ? [{
                    "value": "blur",
                    "label": "Kaca"
                }, {
                    "value": "solid",
                    "label": "Solid"
                }, {
                    "value": "none",
                    "label": "Tanpa kotak"
                }] : []

            StoryPickChip {
                required property var modelData

                text: modelData.label
                glyph: root.composer.textBg === modelData.value ? Theme.iconCheck : "crop_square"
                onClicked: root.composer.textBg = modelData.value
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceM
        Layout.rightMargin: Theme.spaceM
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        visible: root.composer.tool === "color"
        spacing: Theme.spaceXs

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: ["#ffffff", "#141414", "#ff451a", "#ffd54f", "#0bb58e", "#1a73e8", "#8e24aa"]

                AbstractButton {
                    required property string modelData

                    width: 36
                    height: 36
                    Accessible.name: "Warna " + modelData
                    onClicked: root.composer.textColor = modelData

                    background: Rectangle {
                        radius: width / 2
                        color: parent.modelData
                        border.width: root.composer.textColor === parent.modelData ? 3 : 1
                        border.color: "white"
                    }
                }
            }
        }
        StoryColorBar {
            objectName: "storyHueBar"
            Layout.fillWidth: true
            hue: true
            color: root.composer.textColor
            onMoved: value => root.composer.applyHue(value)
        }
        StoryColorBar {
            objectName: "storyLightBar"
            Layout.fillWidth: true
            hue: false
            color: root.composer.textColor
            onMoved: value => root.composer.applyLightness(value)
        }
        RowLayout {
            spacing: Theme.spaceXs

            Label {
                text: "#"
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font: Theme.bodyMedium
            }
            TextField {
                id: hex

                objectName: "storyHexField"
                Layout.preferredWidth: 110
                text: root.composer.textColor.slice(1)
                maximumLength: 6
                color: "white"
                font: Theme.bodyMedium
                inputMethodHints: Qt.ImhNoPredictiveText
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9a-fA-F]{0,6}/
                }
                Accessible.name: "Kode warna"
                onEditingFinished: {
                    if (hex.text.length === 6)
                        root.composer.textColor = "#" + hex.text.toLowerCase();
                    hex.text = Qt.binding(() => root.composer.textColor.slice(1));
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spaceS
        implicitHeight: tools.implicitHeight

        Row {
            id: tools

            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: [{
                        "tool": "font",
                        "glyph": "text_fields",
                        "label": "Huruf"
                    }, {
                        "tool": "color",
                        "glyph": "palette",
                        "label": "Warna"
                    }, {
                        "tool": "size",
                        "glyph": "format_size",
                        "label": "Ukuran"
                    }, {
                        "tool": root.composer.textMode ? "background" : "textBg",
                        "glyph": root.composer.textMode ? "format_color_fill" : "crop_square",
                        "label": root.composer.textMode ? "Latar" : "Kotak"
                    }]

                AbstractButton {
                    id: toolButton

                    required property var modelData
                    readonly property bool active: root.composer.tool === toolButton.modelData.tool

                    width: 64
                    topPadding: 7
                    bottomPadding: 7
                    Accessible.role: Accessible.Button
                    Accessible.name: toolButton.modelData.label
                    Accessible.selected: toolButton.active
                    onClicked: root.composer.tool = toolButton.modelData.tool

                    background: Rectangle {
                        radius: 14
                        color: toolButton.active ? Qt.rgba(1, 1, 1, 0.14) : "transparent"
                    }
                    contentItem: Column {
                        spacing: 4

                        KitIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: toolButton.modelData.glyph
                            size: 22
                            tone: "white"
                        }
                        Label {
                            width: parent.width
                            text: toolButton.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            color: toolButton.active ? "white" : Qt.rgba(1, 1, 1, 0.7)
                            font: Theme.labelSmall
                        }
                    }
                }
            }
        }
    }
}
