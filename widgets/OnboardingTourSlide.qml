import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// One page of the introduction tour: the illustration, the title and the text, centred.
Flickable {
    id: root

    required property var modelData
    property color tone: Theme.accent

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * Theme.spaceXxl)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Theme.spaceXxl, Theme.sizeTourText)
        spacing: Theme.spaceXl

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.sizeTourArt
            implicitHeight: Theme.sizeTourArt
            Accessible.ignored: true

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.fade(root.tone, 0.08)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.75
                height: width
                radius: width / 2
                color: Theme.fade(root.tone, 0.14)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.45
                height: width
                radius: Theme.radiusPanel
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: root.tone
                    }
                    GradientStop {
                        position: 1
                        color: Qt.darker(root.tone, 1.22)
                    }
                }

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.modelData.icon
                    size: Theme.sizeIconLarge
                    tone: Theme.textOnDark
                }
            }
        }
        Label {
            objectName: "tourTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.modelData.title
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.headlineSmall
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.modelData.body
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodyLarge
            lineHeight: 1.5
        }
    }
}
