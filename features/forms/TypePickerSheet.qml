pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Tambah pertanyaan": the sixteen types in four groups; a tile closes the sheet with its type.
VeltoSheet {
    id: root

    readonly property int perRow: root.width > 520 ? 4 : 3
    readonly property var groups: [
        {
            "caption": "TEKS",
            "types": [["short_text", "Jawaban singkat", "short_text"], ["long_text", "Paragraf", "notes"], ["email", "Email", "alternate_email"], ["phone", "No. telepon", "call"], ["number", "Angka", "pin"]]
        },
        {
            "caption": "PILIHAN",
            "types": [["multiple_choice", "Pilihan ganda", "radio_button_checked"], ["checkboxes", "Kotak centang", "check_box"], ["dropdown", "Dropdown", "arrow_drop_down_circle"], ["grid", "Kisi pilihan", "grid_on"]]
        },
        {
            "caption": "PENILAIAN",
            "types": [["linear_scale", "Skala linier", "linear_scale"], ["rating", "Rating", "star"]]
        },
        {
            "caption": "LAINNYA",
            "types": [["date", "Tanggal", "event"], ["time", "Jam", "schedule"], ["datetime", "Tanggal & jam", "edit_calendar"], ["file_upload", "Unggah berkas", "upload_file"], ["statement", "Teks / keterangan", "text_fields"]]
        }
    ]

    objectName: "typePicker"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Tambah pertanyaan"
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.groups

            ColumnLayout {
                id: group

                required property var modelData

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                spacing: Theme.spaceS

                Label {
                    text: group.modelData.caption
                    textFormat: Text.PlainText
                    font.family: Theme.eyebrow.family
                    font.pixelSize: Theme.labelSmall.pixelSize
                    font.weight: Font.Bold
                    font.letterSpacing: Theme.eyebrow.letterSpacing * 2
                    color: VeltoColors.muted
                }
                Flow {
                    id: tiles

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: group.modelData.types

                        SoftCard {
                            id: tile

                            required property var modelData

                            objectName: "type_" + tile.modelData[0]
                            width: (tiles.width - (root.perRow - 1) * tiles.spacing) / root.perRow
                            tappable: true
                            innerPadding: Theme.spaceM
                            cornerRadius: Theme.radiusControl
                            accessibleLabel: tile.modelData[1]
                            onTapped: root.closeWith(tile.modelData[0])

                            ColumnLayout {
                                width: parent.width
                                spacing: Theme.spaceXs

                                KitIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    glyph: tile.modelData[2]
                                    tone: FormsLook.accent
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: tile.modelData[1]
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    font: Theme.labelMedium
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
