import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// What global search covers, and the keys that drive it.
Item {
    id: root

    required property SearchScreenState screenState

    implicitHeight: card.implicitHeight + Theme.spaceL

    SoftCard {
        id: card

        objectName: "searchIntro"
        y: Theme.spaceL
        width: parent.width
        innerPadding: Theme.spaceL

        Column {
            width: parent.width
            spacing: Theme.spaceM

            Row {
                spacing: Theme.spaceM

                Rectangle {
                    width: 36
                    height: 36
                    radius: Theme.radiusSmall
                    color: VeltoColors.tint(Theme.accent, 0.12)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "travel_explore"
                        size: Theme.sizeIconSmall
                        tone: Theme.accent
                    }
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Cari di semua tempat sekaligus"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
            }
            Label {
                width: parent.width
                text: "Fitur, orang, pesan VeChat, file Drive, Pustaka VELTO, projek, klien & kontak, aset, surat, tugas, meeting, catatan, pengingat, dan email — hanya yang boleh Anda akses."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            Flow {
                width: parent.width
                spacing: Theme.spaceS

                Repeater {
                    model: root.screenState.introChips

                    delegate: Rectangle {
                        id: typeChip

                        required property var modelData

                        width: chipRow.implicitWidth + 2 * Theme.spaceSM
                        height: chipRow.implicitHeight + Theme.spaceXsS * 2
                        radius: Theme.radiusPill
                        color: VeltoColors.tint(typeChip.modelData.color, 0.10)

                        Row {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: Theme.spaceXs

                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: typeChip.modelData.glyph
                                size: 14
                                tone: typeChip.modelData.color
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: typeChip.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: VeltoColors.text
                            }
                        }
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: Theme.spaceL

                Repeater {
                    model: [{
                            "keys": ["Ctrl", "K"],
                            "text": "buka dari mana saja"
                        }, {
                            "keys": ["↑", "↓"],
                            "text": "pilih"
                        }, {
                            "keys": ["↵"],
                            "text": "buka"
                        }, {
                            "keys": ["Esc"],
                            "text": "tutup"
                        }]

                    delegate: Row {
                        id: hint

                        required property var modelData

                        spacing: Theme.spaceXs

                        Repeater {
                            model: hint.modelData.keys

                            delegate: SearchKeyCap {
                                required property string modelData

                                label: modelData
                            }
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: hint.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
