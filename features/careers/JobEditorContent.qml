import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The editor's "Isi lowongan", "Jadwal tayang" and "Google Jobs & SEO" sections.
ColumnLayout {
    id: root

    required property JobEditorState editor

    signal aiRequested
    signal dateRequested(string which)

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Isi lowongan"
        actionLabel: "Tulis dengan AI"
        onAction: root.aiRequested()
    }
    InclusivityNote {
        objectName: "editorInclusivity"
        Layout.fillWidth: true
        visible: root.editor.issues.length > 0
        warnings: root.editor.issues
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: texts.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: texts

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "summary"
                label: "Ringkasan peran"
                hint: "2–3 kalimat tentang peran dan dampaknya"
                minimumLines: 3
            }
            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "responsibilities"
                label: "Tanggung jawab"
                hint: "- Satu butir per baris"
                minimumLines: 5
            }
            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "requirements"
                label: "Kualifikasi"
                hint: "- Syarat wajib\n\n## Nilai tambah\n- …"
                minimumLines: 5
            }
            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "benefits"
                label: "Benefit"
                hint: "- BPJS sesuai ketentuan"
                minimumLines: 4
            }
            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "description"
                label: "Deskripsi tambahan (opsional)"
                minimumLines: 3
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Format: awali butir dengan \"- \", judul kecil dengan \"## \", tebal dengan **teks**."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.helper
        color: VeltoColors.muted
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Jadwal tayang"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: schedule.implicitHeight

        ColumnLayout {
            id: schedule

            width: parent.width
            spacing: 0

            MenuRow {
                Layout.fillWidth: true
                glyph: "play_circle"
                tone: VeltoColors.info
                title: "Mulai tayang"
                subtitle: root.editor.dates.opensLabel
                tappable: true
                onActivated: root.dateRequested("opens")
                trailing: root.editor.dates.opensAt !== "" ? clearOpens : null
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: "event_busy"
                tone: Theme.accent
                title: "Batas lamaran"
                subtitle: root.editor.dates.closesLabel
                tappable: true
                last: true
                onActivated: root.dateRequested("closes")
                trailing: root.editor.dates.closesAt !== "" ? clearCloses : null
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Google Jobs & SEO"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: seo.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: seo

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: "Kelengkapan"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Badge2 {
                    objectName: "editorChecksBadge"
                    text: root.editor.checksBadge
                    tone: root.editor.allChecksDone ? VeltoColors.ok : VeltoColors.warn
                }
            }
            // A positioner, not the layout: the checks are made anew with every edit, and a
            // Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: checkRows

                Layout.fillWidth: true
                visible: checks.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: checks

                    model: root.editor.checks

                    RowLayout {
                        required property var modelData

                        width: checkRows.width
                        spacing: Theme.spaceS

                        KitIcon {
                            glyph: modelData.done ? "check_circle" : "radio_button_unchecked"
                            size: Theme.sizeIconSmall
                            tone: modelData.done ? VeltoColors.ok : VeltoColors.faint
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: modelData.done ? VeltoColors.text : VeltoColors.muted
                        }
                    }
                }
            }
            EditorField {
                Layout.fillWidth: true
                editor: root.editor
                key: "seo_title"
                label: "Judul SEO (opsional)"
                maximumLength: 70
            }
            EditorArea {
                Layout.fillWidth: true
                editor: root.editor
                key: "seo_description"
                label: "Deskripsi SEO (opsional)"
                minimumLines: 2
                growLines: 2
                maximumLength: 170
            }
        }
    }
    Component {
        id: clearOpens

        RoundIconButton {
            glyph: Theme.iconClose
            tooltip: "Hapus tanggal mulai"
            fill: Theme.transparent
            onClicked: root.editor.clearDate("opens")
        }
    }
    Component {
        id: clearCloses

        RoundIconButton {
            glyph: Theme.iconClose
            tooltip: "Hapus batas lamaran"
            fill: Theme.transparent
            onClicked: root.editor.clearDate("closes")
        }
    }
}
