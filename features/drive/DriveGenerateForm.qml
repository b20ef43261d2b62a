import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// What the document is to be: its type, the description, an optional name, a reference document
// and web research; the main button starts the run.
ColumnLayout {
    id: root

    required property DriveGenerateState gen

    signal pickTemplate

    // Starts a run with the fields as they stand.
    function send() {
        root.gen.generate(instruction.text, fileName.text);
    }

    spacing: Theme.spaceM

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: [["docx", "description", "Dokumen", "Word · DOCX", Theme.aiFileWord], ["pptx", "slideshow", "Presentasi", "PowerPoint · PPTX", Theme.aiFileSlides]]

            AbstractButton {
                id: card

                required property var modelData
                readonly property bool chosen: root.gen.type === card.modelData[0]

                objectName: "driveGenerateType_" + card.modelData[0]
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: typeColumn.implicitHeight + 28
                enabled: !root.gen.generating
                checkable: true
                checked: card.chosen
                Accessible.name: card.modelData[2]
                onClicked: root.gen.type = card.modelData[0]

                background: Rectangle {
                    radius: 18
                    color: VeltoColors.surface
                    border.width: card.chosen ? 2 : (card.visualFocus ? Theme.sizeFocusRing : 1)
                    border.color: card.chosen ? card.modelData[4] : (card.visualFocus ? Theme.focusRing : VeltoColors.line)

                    Behavior on border.width  {
                        NumberAnimation {
                            duration: Theme.motionNormal
                            easing.type: Easing.OutCubic
                        }
                    }
                }
                contentItem: ColumnLayout {
                    id: typeColumn

                    spacing: 10

                    KitIcon {
                        Layout.leftMargin: 14
                        Layout.topMargin: 14
                        glyph: card.modelData[1]
                        size: 26
                        tone: card.modelData[4]
                    }
                    ColumnLayout {
                        Layout.leftMargin: 14
                        Layout.bottomMargin: 14
                        spacing: 0

                        Label {
                            text: card.modelData[2]
                            textFormat: Text.PlainText
                            font: Theme.titleMedium
                            color: VeltoColors.text
                        }
                        Label {
                            text: card.modelData[3]
                            textFormat: Text.PlainText
                            font: Theme.helper
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
    Label {
        text: "ARAHAN"
        textFormat: Text.PlainText
        font: Theme.labelSmall
        color: VeltoColors.muted
    }
    KitTextArea {
        id: instruction

        objectName: "driveGenerateInstruction"
        Layout.fillWidth: true
        Layout.minimumHeight: 4 * Theme.bodyMedium.pixelSize * 1.6
        enabled: !root.gen.generating
        // The caption above names the field, so the empty field shows its example at once.
        hint: "Contoh: Buat proposal penawaran… sertakan tujuan, lingkup, jadwal, dan biaya."
        Accessible.name: "Arahan"
        Accessible.description: instruction.hint
        color: VeltoColors.text
        wrapMode: TextEdit.Wrap
        font: Theme.bodyMedium
        onTextChanged: {
            if (instruction.length > 8000)
                instruction.remove(8000, instruction.length);
        }
    }
    Label {
        Layout.alignment: Qt.AlignRight
        text: instruction.length + "/8000"
        textFormat: Text.PlainText
        font: Theme.helper
        color: VeltoColors.muted
        Accessible.name: instruction.length + " karakter"
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: ["Proposal penawaran jasa desain interior kantor 3 lantai, lengkap dengan lingkup kerja, jadwal, dan estimasi biaya.", "Laporan bulanan progres proyek dengan ringkasan eksekutif, capaian, kendala, dan rencana bulan depan.", "Presentasi profil perusahaan VELTO untuk calon klien: layanan, portofolio, proses kerja, dan kontak."]

            KitChip {
                required property string modelData

                text: modelData.split(",")[0]
                enabled: !root.gen.generating
                ToolTip.visible: hovered
                ToolTip.text: modelData
                onClicked: instruction.text = modelData
            }
        }
    }
    KitTextField {
        id: fileName

        objectName: "driveGenerateName"
        Layout.fillWidth: true
        enabled: !root.gen.generating
        label: "Nama file (opsional)"
        color: VeltoColors.text
        rightPadding: suffix.implicitWidth + Theme.spaceM

        Label {
            id: suffix

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            text: "." + root.gen.type
            textFormat: Text.PlainText
            color: VeltoColors.muted
        }
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: 0
        implicitHeight: options.implicitHeight

        Column {
            id: options

            width: parent.width

            MenuRow {
                objectName: "driveGenerateReference"
                width: parent.width
                glyph: "find_in_page"
                tone: VeltoColors.info
                title: "Dokumen referensi"
                subtitle: root.gen.templateName !== "" ? root.gen.templateName : "Opsional — AI meniru struktur & isi file ini"
                tappable: !root.gen.generating
                trailing: root.gen.templateName !== "" ? clearReference : null
                onActivated: root.pickTemplate()
            }
            MenuRow {
                width: parent.width
                glyph: "travel_explore"
                tone: VeltoColors.ok
                title: "Riset web"
                subtitle: "Cari sumber terbaru dan cantumkan referensinya"
                last: true
                trailing: researchSwitch
            }
        }
    }
    AccentButton {
        objectName: "driveGenerateStart"
        visible: !root.gen.generating && !root.gen.hasResult
        glyph: "auto_awesome"
        text: root.gen.type === "pptx" ? "Buat presentasi" : "Buat dokumen"
        onClicked: root.send()
    }
    Component {
        id: clearReference

        RoundIconButton {
            glyph: "close"
            tooltip: "Hapus referensi"
            fill: Theme.transparent
            enabled: !root.gen.generating
            onClicked: root.gen.clearTemplate()
        }
    }
    Component {
        id: researchSwitch

        KitSwitch {
            objectName: "driveGenerateResearch"
            checked: root.gen.webResearch
            enabled: !root.gen.generating
            Accessible.name: "Riset web"
            onToggled: root.gen.webResearch = checked
        }
    }
}
