import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable

// The letter's details: the file, subject, date, numbering, letter type and confidentiality.
Flickable {
    id: root

    required property SignPdfState flow

    signal dateRequested

    contentHeight: list.implicitHeight + Theme.spaceXl
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: list

        width: root.width
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "picture_as_pdf"
                    size: 34
                    tone: VeltoColors.bad
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "signFileName"
                        Layout.fillWidth: true
                        text: root.flow.fileName
                        textFormat: Text.PlainText
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "signFileLine"
                        Layout.fillWidth: true
                        text: root.flow.fileLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Perihal / judul dokumen"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
            Accessible.ignored: true
        }
        TextField {
            objectName: "signSubject"
            Layout.fillWidth: true
            placeholderText: "Perihal / judul dokumen"
            Accessible.name: "Perihal / judul dokumen"
            maximumLength: 300
            text: root.flow.subject
            onTextEdited: root.flow.subject = text
        }
        TapField {
            objectName: "signDate"
            Layout.fillWidth: true
            label: "Tanggal dokumen"
            icon: "calendar_today"
            value: root.flow.dateText
            onTapped: root.dateRequested()
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Penomoran"
        }
        Repeater {
            model: [
                {
                    "value": false,
                    "title": "Dokumen eksternal / tanpa nomor VELTO",
                    "subtitle": "Kontrak, formulir, atau dokumen pihak lain yang perlu TTE VELTO"
                },
                {
                    "value": true,
                    "title": "Surat keluar VELTO (bernomor)",
                    "subtitle": "Nomor surat dipesan otomatis saat finalisasi"
                }
            ]

            KitRadioDelegate {
                id: numbering

                required property var modelData
                required property int index

                objectName: "signNumbered-" + index
                Layout.fillWidth: true
                checked: root.flow.numbered === modelData.value
                text: modelData.title + "\n" + modelData.subtitle
                Accessible.name: modelData.title + ". " + modelData.subtitle
                onClicked: root.flow.numbered = modelData.value
                // The subtitle wraps in a narrow window instead of running under the indicator.
                contentItem: Column {
                    rightPadding: numbering.indicator.width + numbering.spacing
                    spacing: Theme.spaceXxs

                    Label {
                        width: parent.width - parent.rightPadding
                        text: numbering.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "signNumberedSubtitle-" + numbering.index
                        width: parent.width - parent.rightPadding
                        text: numbering.modelData.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
        TapField {
            objectName: "signType"
            Layout.fillWidth: true
            visible: root.flow.numbered
            label: "Jenis surat"
            icon: "local_offer"
            value: root.flow.typeLabel
            placeholder: "Pilih jenis surat"
            onTapped: root.flow.pickType()
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Sifat"
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [["biasa", "Biasa"], ["penting", "Penting"], ["rahasia", "Rahasia"], ["segera", "Segera"]]

                KitChip {
                    required property var modelData

                    text: modelData[1]
                    chosen: root.flow.confidentiality === modelData[0]
                    onClicked: root.flow.confidentiality = modelData[0]
                }
            }
        }
    }
}
