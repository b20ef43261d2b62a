import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The editor's "Posisi", "Penempatan & projek" and "Kompensasi" sections.
ColumnLayout {
    id: root

    required property JobEditorState editor

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Posisi"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: position.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: position

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            EditorField {
                Layout.fillWidth: true
                editor: root.editor
                key: "title"
                label: "Judul posisi *"
                hint: "Contoh: Operator Scan Alih Media"
                helper: "Nama posisi yang dicari orang di Google, bukan slogan."
            }
            EditorSuggest {
                Layout.fillWidth: true
                editor: root.editor
                key: "department"
                label: "Bidang"
                suggestions: root.editor.suggestions.departments
            }
            EditorSuggest {
                Layout.fillWidth: true
                editor: root.editor
                key: "level"
                label: "Jenjang"
                suggestions: root.editor.suggestions.levels
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                EditorDropdown {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Tipe pekerjaan"
                    options: root.editor.options.employment
                    index: root.editor.choices.employment
                    onPicked: (i, value) => root.editor.setEmployment(value)
                }
                EditorDropdown {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Mode kerja"
                    options: root.editor.options.workMode
                    index: root.editor.choices.workMode
                    onPicked: (i, value) => root.editor.setWorkMode(value)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                EditorField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    editor: root.editor
                    key: "quota"
                    label: "Kuota (orang)"
                    numeric: true
                }
                EditorField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    editor: root.editor
                    key: "position"
                    label: "Kode/posisi internal"
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Penempatan & projek"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: placement.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: placement

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Flow {
                Layout.fillWidth: true
                visible: root.editor.locations.length > 0
                spacing: Theme.spaceXs

                Repeater {
                    model: root.editor.locations

                    KitChip {
                        required property string modelData
                        required property int index

                        text: modelData
                        glyph: "place"
                        Accessible.name: "Hapus lokasi " + modelData
                        onClicked: root.editor.removeLocation(index)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true

                KitTextField {
                    id: newPlace

                    objectName: "editorNewLocation"
                    Layout.fillWidth: true
                    label: "Tambah lokasi"
                    hint: "Kota, Provinsi — mis. Jakarta Pusat, DKI Jakarta"
                    onAccepted: {
                        if (root.editor.addLocation(newPlace.text))
                            newPlace.text = "";
                    }
                }
                RoundIconButton {
                    objectName: "editorAddLocation"
                    glyph: "add_location_alt"
                    tooltip: "Tambah lokasi"
                    // Nothing to add until a place is typed.
                    enabled: newPlace.text.trim().length > 0
                    onClicked: {
                        if (root.editor.addLocation(newPlace.text))
                            newPlace.text = "";
                    }
                }
            }
            EditorDropdown {
                Layout.fillWidth: true
                visible: root.editor.options.projects.length > 0
                label: "Projek Hadiro (opsional)"
                options: root.editor.options.projects
                index: root.editor.choices.project
                onPicked: (i, value) => root.editor.chooseProject(i)
            }
            EditorField {
                Layout.fillWidth: true
                visible: root.editor.options.projects.length === 0
                editor: root.editor
                key: "nama_proyek"
                label: "Projek / klien (opsional)"
                hint: "Untuk catatan internal & konteks AI"
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Kompensasi"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: pay.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: pay

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                EditorField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    editor: root.editor
                    key: "salary_min"
                    label: "Gaji min (Rp)"
                    numeric: true
                }
                EditorField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    editor: root.editor
                    key: "salary_max"
                    label: "Gaji maks (Rp)"
                    numeric: true
                }
            }
            EditorDropdown {
                Layout.fillWidth: true
                label: "Satuan"
                options: root.editor.options.salaryType
                index: root.editor.choices.salaryType
                onPicked: (i, value) => root.editor.setSalaryType(value)
            }
            EditorField {
                Layout.fillWidth: true
                editor: root.editor
                key: "salary_note"
                label: "Catatan gaji"
                hint: "Mis. + uang makan & transport"
            }
        }
    }
}
