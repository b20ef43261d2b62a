import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over
// from C++.
// qmllint disable

// The composer's two modes in one pill: a photo or video story, or a text story.
Rectangle {
    id: root

    required property StoryComposerState composer

    implicitHeight: 40
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.1)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 3
        spacing: 0

        Repeater {
            model: [{
                    "text": false,
                    "label": "Foto/Video",
                    "glyph": "photo_camera"
                }, {
                    "text": true,
                    "label": "Teks",
                    "glyph": "text_fields"
                }]

            AbstractButton {
                id: tab

                required property var modelData
                readonly property bool current: root.composer.textMode === tab.modelData.text

                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.role: Accessible.Button
                Accessible.name: tab.modelData.label
                Accessible.selected: tab.current
                onClicked: {
                    if (!root.composer.publishing)
                        root.composer.switchMode(tab.modelData.text);
                }

                background: Rectangle {
                    radius: height / 2
                    color: tab.current ? "white" : "transparent"

                    Behavior on color {
                        ColorAnimation {
                            duration: Theme.motionFast
                        }
                    }
                }
                contentItem: RowLayout {
                    spacing: 6

                    Item {
                        Layout.fillWidth: true
                    }
                    KitIcon {
                        glyph: tab.modelData.glyph
                        size: Theme.sizeIconSmall
                        tone: tab.current ? "#141414" : Qt.rgba(1, 1, 1, 0.7)
                    }
                    Label {
                        text: tab.modelData.label
                        textFormat: Text.PlainText
                        color: tab.current ? "#141414" : Qt.rgba(1, 1, 1, 0.7)
                        font: Theme.labelLarge
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
