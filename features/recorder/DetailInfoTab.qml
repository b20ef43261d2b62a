import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The recording's details: title, time, audio, place, attendees, markers and notes.
ScrollView {
    id: root

    required property RecordingDetailScreenState detail
    required property PromptDialog prompt
    readonly property var info: root.detail.info

    signal addAttendeeRequested
    signal suggestRequested

    contentWidth: availableWidth

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: 0

                MenuRow {
                    Layout.fillWidth: true
                    glyph: "title"
                    title: root.info.title ?? ""
                    subtitle: "Judul rapat"
                    tappable: true
                    trailing: KitIcon {
                        glyph: Theme.iconEdit
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                    onActivated: root.prompt.ask("Judul rapat", root.info.title ?? "", "", 1, answer => root.detail.editTitle(answer))
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: "event"
                    title: root.info.when ?? ""
                    subtitle: root.info.duration ?? ""
                }
                MenuRow {
                    Layout.fillWidth: true
                    glyph: "audio_file"
                    title: root.info.audioTitle ?? ""
                    subtitle: root.info.audioText ?? ""
                    last: true
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            title: "Lokasi"
            actionLabel: root.info.hasLocation ? "Perbarui" : ""
            onAction: root.detail.refreshPlace()
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceXs

                Label {
                    visible: !root.info.hasLocation
                    Layout.fillWidth: true
                    text: "Lokasi GPS tidak terekam (izin lokasi/GPS mati saat rekaman dimulai)."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                RowLayout {
                    visible: root.info.hasLocation === true
                    Layout.fillWidth: true

                    KitIcon {
                        glyph: "place"
                        tone: RecorderUi.tone("accent", VeltoColors.isDark)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: root.info.place ?? ""
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            visible: (root.info.address ?? "").length > 0
                            Layout.fillWidth: true
                            text: root.info.address ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                        Label {
                            text: root.info.coords ?? ""
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.faint
                        }
                    }
                    IconToolButton {
                        glyph: Theme.iconEdit
                        tooltip: "Ubah nama tempat"
                        onClicked: root.prompt.ask("Nama tempat", root.info.place === "Nama tempat belum ada" ? "" : root.info.place, "", 1, answer => root.detail.editPlaceName(answer))
                    }
                }
                RowLayout {
                    visible: (root.info.project ?? "").length > 0

                    Badge2 {
                        text: root.info.project ?? ""
                    }
                    TextLinkButton {
                        text: "Bukan projek ini"
                        onClicked: root.detail.clearProject()
                    }
                }
                KitButton {
                    visible: root.info.hasLocation === true
                    text: "Buka di peta"
                    glyph: "map"
                    onClicked: root.detail.openMap()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: "Peserta (" + (root.info.attendees ?? []).length + ")"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            TextLinkButton {
                objectName: "suggestAttendeesButton"
                text: "Saran AI"
                glyph: "auto_awesome"
                enabled: root.detail.busy.length === 0
                onClicked: root.suggestRequested()
            }
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                Label {
                    visible: (root.info.attendees ?? []).length === 0
                    Layout.fillWidth: true
                    text: "Belum ada peserta. Pilih dari direktori VELTO atau minta saran AI dari nama yang disebut di rapat."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: root.info.attendees ?? []

                        AttendeeChip {
                            required property var modelData
                            required property int index

                            objectName: "attendeeChip"
                            name: modelData.name
                            initials: modelData.initials
                            tip: modelData.tip
                            onRemoveRequested: root.detail.removeAttendee(index)
                        }
                    }
                    KitChip {
                        objectName: "addAttendeeButton"
                        text: "Tambah"
                        glyph: "person_add"
                        onClicked: root.addAttendeeRequested()
                    }
                }
            }
        }
        SectionHeader {
            visible: (root.info.markers ?? []).length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            title: "Penanda"
        }
        SoftCard {
            visible: (root.info.markers ?? []).length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            Column {
                width: parent.width

                Repeater {
                    id: markerRows

                    model: root.info.markers ?? []

                    MenuRow {
                        id: markerRow

                        required property var modelData
                        required property int index

                        width: parent.width
                        glyph: "bookmark_border"
                        title: markerRow.modelData.label
                        subtitle: markerRow.modelData.time
                        tappable: true
                        last: markerRow.index === markerRows.count - 1
                        onActivated: root.detail.seekMs(markerRow.modelData.atMs)
                        trailing: IconToolButton {
                            objectName: "editMarker"
                            glyph: "edit"
                            tooltip: "Ubah penanda"
                            onClicked: root.prompt.ask("Nama penanda (kosongkan untuk hapus)", markerRow.modelData.label, "", 1, answer => root.detail.editMarker(markerRow.modelData.index, answer))
                        }
                    }
                }
            }
        }
        SectionHeader {
            visible: root.info.hasDrive === true
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            title: "VelDrive"
        }
        SoftCard {
            visible: root.info.hasDrive === true
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            // A positioner: the rows are remade with every change of the recording.
            Column {
                width: parent.width

                Repeater {
                    id: driveRows

                    model: root.info.driveFiles ?? []

                    MenuRow {
                        required property var modelData
                        required property int index

                        objectName: "driveFileRow"
                        width: parent ? parent.width : 0
                        glyph: modelData.glyph
                        title: modelData.name
                        subtitle: "Rekaman Rapat"
                        tappable: true
                        last: index === driveRows.count - 1
                        onActivated: VeltoOneAppState.router.push("/drive")
                    }
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            title: "Catatan"
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceXl
            objectName: "notesCard"
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: (root.info.notes ?? "").length > 0 ? "Catatan rapat: " + root.info.notes + ". Ketuk untuk mengubah" : "Tambah catatan rapat"
            onTapped: root.prompt.ask("Catatan rapat", root.info.notes ?? "", "", 8, answer => root.detail.editNotes(answer))

            Label {
                width: parent.width
                text: (root.info.notes ?? "").length > 0 ? root.info.notes : "Ketuk untuk menambah catatan (ikut dipakai saat menyusun notulen)."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: (root.info.notes ?? "").length > 0 ? Theme.bodyMedium : Theme.bodySmall
                color: (root.info.notes ?? "").length > 0 ? VeltoColors.text : VeltoColors.muted
            }
        }
    }
}
