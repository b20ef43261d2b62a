pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// Files suggested under a message: at most six rows, each opening its address when it has one.
Rectangle {
    id: root

    required property var files
    required property ConversationScreenState conv
    required property color ink
    required property bool dark

    readonly property color accent: root.dark ? VeltoColors.kraft : Theme.chatMention

    Layout.topMargin: Theme.spaceS
    Layout.maximumWidth: 300
    implicitWidth: column.implicitWidth + 2 * Theme.spaceS
    implicitHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXs
    radius: Theme.radiusCard
    color: Theme.fade(root.ink, root.dark ? 0.09 : 0.045)

    ColumnLayout {
        id: column

        x: Theme.spaceS
        y: Theme.spaceS
        width: root.width - 2 * Theme.spaceS
        spacing: Theme.spaceXs

        RowLayout {
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "auto_awesome"
                size: 14
                tone: root.accent
            }
            Label {
                text: "File yang mungkin Anda butuhkan"
                font: Theme.sans(12.5, Font.Bold, 0)
                color: root.ink
            }
        }
        Repeater {
            model: root.files

            delegate: KitItemDelegate {
                id: fileRow

                required property var modelData

                objectName: "recommendedFile"
                Layout.fillWidth: true
                padding: Theme.spaceXs
                enabled: fileRow.modelData.url.length > 0
                Accessible.name: fileRow.modelData.name
                onClicked: root.conv.openLink(fileRow.modelData.url)
                contentItem: RowLayout {
                    spacing: Theme.spaceS

                    Rectangle {
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: Theme.radiusTag
                        color: VeltoColors.infoSoft

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "description"
                            size: 17
                            tone: VeltoColors.info
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: fileRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.sans(13, Font.DemiBold, 0)
                            color: root.ink
                        }
                        Label {
                            Layout.fillWidth: true
                            text: fileRow.modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.sans(11.5, Font.Normal, 0)
                            color: Theme.fade(root.ink, 0.68)
                        }
                    }
                    KitIcon {
                        glyph: "download"
                        size: 19
                        tone: root.accent
                        Accessible.name: "Unduh"
                    }
                }
            }
        }
    }
}
