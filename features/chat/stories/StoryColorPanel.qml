import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over
// from C++.
// qmllint disable

// The text colour panel: the preset swatches, the hue and lightness bars and the hex field.
ColumnLayout {
    id: root

    required property StoryComposerState composer

    spacing: Theme.spaceS

    StorySwatchRow {
        Layout.fillWidth: true
        colors: root.composer.colorPresets
        current: root.composer.textColor
        namePrefix: "Warna "
        onChosen: color => root.composer.setColor(color)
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
        spacing: Theme.spaceS

        Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 8
            color: root.composer.textColor
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.4)
        }
        TextField {
            id: hex

            objectName: "storyHexField"
            Layout.preferredWidth: 140
            text: root.composer.hexText
            maximumLength: 6
            color: "white"
            font.family: "monospace"
            font.pixelSize: Theme.bodyMedium.pixelSize
            leftPadding: hash.implicitWidth + 12
            inputMethodHints: Qt.ImhNoPredictiveText
            validator: RegularExpressionValidator {
                regularExpression: /[0-9a-fA-F]{0,6}/
            }
            Accessible.name: "Kode hex"
            onTextEdited: root.composer.typeHex(hex.text)

            Label {
                id: hash

                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "#"
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font: hex.font
            }
        }
        Label {
            text: "Kode hex"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font: Theme.labelSmall
        }
    }
}
