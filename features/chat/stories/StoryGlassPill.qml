import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets

// The Qt 6.4 linter resolves no members of lists given from QML.
// qmllint disable

// A pill over a story: icons and a text, orange when it is the main action, with an optional
// counter chip; the whole pill is the button.
AbstractButton {
    id: root

    property bool accent: false
    property var glyphs: []
    property string chip
    // What the pill's glass blurs.
    property Item backdrop: null

    Accessible.role: Accessible.Button
    Accessible.name: root.text
    leftPadding: 14
    rightPadding: 14
    topPadding: 10
    bottomPadding: 10

    background: Rectangle {
        radius: 24
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.24)

        StoryFrost {
            anchors.fill: parent
            z: -1
            behind: root.backdrop
            sigma: 10
            radius: 24
            tint: root.accent ? Qt.rgba(1, 0.27, 0.1, 0.85) : Qt.rgba(0, 0, 0, 0.36)
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spaceXs

        Repeater {
            model: root.glyphs

            KitIcon {
                required property string modelData

                glyph: modelData
                tone: "white"
                size: Theme.sizeIconSmall
            }
        }
        Label {
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font: Theme.labelLarge
        }
        Rectangle {
            visible: root.chip.length > 0
            implicitWidth: chipText.implicitWidth + 12
            implicitHeight: chipText.implicitHeight + 4
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.22)

            Label {
                id: chipText

                anchors.centerIn: parent
                text: root.chip
                textFormat: Text.PlainText
                color: "white"
                font: Theme.labelSmall
            }
        }
    }
}
