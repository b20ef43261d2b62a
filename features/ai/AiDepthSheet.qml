pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The answer depths to choose from; the ones above the user's package are locked.
VeltoSheet {
    id: root

    required property AiScreenState screen

    objectName: "aiDepthSheet"
    title: "Kedalaman berpikir"

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 0

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceS
            wrapMode: Text.Wrap
            text: "Makin dalam, makin teliti — dan makin banyak kredit."
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Repeater {
            model: root.screen.depths
            delegate: ItemDelegate {
                id: row

                required property var modelData
                readonly property bool current: row.modelData.id === root.screen.depth

                Layout.fillWidth: true
                enabled: row.modelData.allowed
                padding: Theme.spaceM
                leftPadding: Theme.spaceXl
                rightPadding: Theme.spaceXl
                Accessible.name: row.modelData.label
                onClicked: {
                    root.screen.setDepth(row.modelData.id);
                    root.close();
                }
                background: Rectangle {
                    color: row.current ? VeltoColors.tint(VeltoColors.accentAi, 0.06) : (row.hovered ? Theme.hover : Theme.transparent)
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: row.current ? "radio_button_checked" : "radio_button_unchecked"
                        size: 20
                        tone: row.current ? VeltoColors.accentAi : VeltoColors.faint
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: row.enabled ? VeltoColors.text : VeltoColors.faint
                            font.family: Theme.listTitle.family
                            font.pixelSize: Theme.listTitle.pixelSize
                            font.weight: row.current ? Font.Bold : Font.Normal
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.allowed ? row.modelData.description : "Di atas batas paket Anda"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                    KitIcon {
                        visible: !row.modelData.allowed
                        glyph: "lock_outline"
                        size: 18
                        tone: VeltoColors.faint
                        Accessible.name: "Terkunci"
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
