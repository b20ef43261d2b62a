import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The studio's six texts, the AI's warnings and the brand note.
ColumnLayout {
    id: root

    required property PosterStudioState studio

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Teks poster"
        actionLabel: root.studio.aiBusy ? "Menulis…" : "Tulis dengan AI"
        enabled: !root.studio.aiBusy
        onAction: root.studio.aiFill()
    }
    InclusivityNote {
        Layout.fillWidth: true
        visible: root.studio.warnings.length > 0
        warnings: root.studio.warnings
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: fields.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: fields

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Repeater {
                model: [{
                        "key": "kicker",
                        "label": "Kicker",
                        "hint": "Kami merekrut",
                        "lines": 1
                    }, {
                        "key": "headline",
                        "label": "Judul utama",
                        "hint": "Nama posisi",
                        "lines": 1
                    }, {
                        "key": "tagline",
                        "label": "Tagline",
                        "hint": "Alasan bergabung, ≤14 kata",
                        "lines": 2
                    }, {
                        "key": "highlights",
                        "label": "Sorotan (satu per baris, maks. 4)",
                        "hint": "",
                        "lines": 4
                    }, {
                        "key": "cta",
                        "label": "Ajakan",
                        "hint": "Lamar sebelum …",
                        "lines": 1
                    }, {
                        "key": "location",
                        "label": "Lokasi",
                        "hint": "Jakarta · Bogor",
                        "lines": 1
                    }]

                ColumnLayout {
                    id: entry

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.fieldLabel
                        color: VeltoColors.muted
                    }
                    TextArea {
                        id: input

                        objectName: "posterField_" + entry.modelData.key
                        Layout.fillWidth: true
                        // Measured, not read from the font: a font given in points has no pixel size.
                        Layout.minimumHeight: entry.modelData.lines * inputLine.lineSpacing + input.topPadding + input.bottomPadding
                        placeholderText: entry.modelData.hint
                        wrapMode: TextArea.Wrap
                        Accessible.name: entry.modelData.label
                        Component.onCompleted: input.text = root.studio.field(entry.modelData.key)
                        onTextChanged: root.studio.setField(entry.modelData.key, input.text)
                        // One-line texts move on with Enter instead of taking a line break.
                        Keys.onReturnPressed: event => {
                            if (entry.modelData.lines > 1) {
                                event.accepted = false;
                                return;
                            }
                            input.nextItemInFocusChain().forceActiveFocus();
                        }

                        FontMetrics {
                            id: inputLine

                            font: input.font
                        }
                        Connections {
                            target: root.studio
                            function onRevisionChanged() {
                                input.text = root.studio.field(entry.modelData.key);
                            }
                        }
                    }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Poster mengikuti panduan merek VELTO (tinta, gading, oranye aksen, tanda empat titik). Teks dari AI selalu bisa diedit; pastikan syarat tetap inklusif."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
}
