pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// The content of the results sheet.
Item {
    id: root

    required property MeetResultsState results

    signal openDrive(var file)
    signal followups

    implicitHeight: header.implicitHeight + 400

    MeetSheetHeader {
        id: header

        width: parent.width
        title: "Hasil meeting"
        subtitle: root.results.subtitle
    }
    SkeletonList {
        anchors.top: header.bottom
        width: parent.width
        visible: !root.results.loaded
        rowCount: 3
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.results.loaded
        contentHeight: body.implicitHeight + 28
        clip: true

        ColumnLayout {
            id: body

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            ErrorNote {
                objectName: "resultsError"
                Layout.fillWidth: true
                visible: root.results.errorText.length > 0
                error: root.results.errorText
                canRetry: true
                onRetry: root.results.reload()
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        text: "Notulensi AI"
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Saat host menyalakan Notulensi, ucapan tiap peserta ditranskripsi di server Velto tanpa token AI; audio tidak disimpan. AI dipanggil sekali saat notulensi dibuat."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    AccentButton {
                        objectName: "generateMinutes"
                        Layout.fillWidth: true
                        text: root.results.generating ? "Membuat notulensi…" : root.results.markdown.length === 0 ? "Buat notulensi" : "Perbarui notulensi"
                        glyph: "auto_awesome"
                        busy: root.results.generating
                        onClicked: root.results.generate()
                    }
                }
            }
            MeetTranscriptCard {
                Layout.fillWidth: true
                visible: root.results.transcript.heading !== undefined
                card: root.results.transcript
                busy: root.results.busy
                onToggle: root.results.toggleServer()
                onTranscribe: root.results.transcribe()
            }
            Label {
                objectName: "resultsNotice"
                Layout.fillWidth: true
                visible: root.results.notice.length > 0
                text: root.results.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.labelMedium
                color: root.results.noticeBad ? VeltoColors.bad : VeltoColors.ok
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            SoftCard {
                objectName: "followupsCard"
                Layout.fillWidth: true
                visible: root.results.followups.line !== undefined
                innerPadding: Theme.spaceL
                tappable: !root.results.generating
                accessibleLabel: "Tindak lanjut dari notulen"
                onTapped: root.followups()

                RowLayout {
                    width: parent.width

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: "Tindak lanjut dari notulen"
                            textFormat: Text.PlainText
                            font: Theme.titleMediumBold
                            color: VeltoColors.text
                        }
                        Label {
                            objectName: "followupsLine"
                            Layout.fillWidth: true
                            text: root.results.followups.line ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    Pill {
                        visible: (root.results.followups.pending ?? 0) >= 1
                        text: "Buat tugas"
                        tone: UiKit.Info
                    }
                    KitIcon {
                        visible: (root.results.followups.pending ?? 0) < 1
                        glyph: Theme.iconChevron
                        tone: VeltoColors.muted
                    }
                }
            }
            // The count is a plain part of the heading's line, not a button.
            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: "Rekaman"
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "recordingsCount"
                    text: root.results.recordings.length + " hasil"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            Label {
                objectName: "noRecordings"
                Layout.fillWidth: true
                visible: root.results.recordings.length === 0
                text: "Belum ada rekaman. Host dapat merekam dari menu Lainnya di ruang meeting."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
            }
            Repeater {
                model: root.results.recordings

                delegate: MeetRecordingRow {
                    required property var modelData

                    Layout.fillWidth: true
                    row: modelData
                    onPlay: root.openDrive({
                            "id": modelData.fileId,
                            "name": modelData.name,
                            "mime": modelData.mime
                        })
                }
            }
            MeetDriveTile {
                objectName: "minutesDrive"
                Layout.fillWidth: true
                visible: root.results.markdownFileId.length > 0
                glyph: "description"
                title: "Buka notulensi di VelDrive"
                subtitle: "File Markdown tersinkron otomatis"
                onClicked: root.openDrive({
                        "id": root.results.markdownFileId,
                        "name": "Notulensi-" + root.results.slug + ".md",
                        "mime": "text/markdown"
                    })
            }
            MeetDriveTile {
                objectName: "minutesDocx"
                Layout.fillWidth: true
                visible: root.results.docxFileId.length > 0
                glyph: "article"
                title: "Notulensi DOCX"
                subtitle: "Termasuk tabel tindak lanjut · dapat diedit di VELTO Office"
                onClicked: root.openDrive({
                        "id": root.results.docxFileId,
                        "name": "Notulensi-" + root.results.slug + ".docx",
                        "mime": "application/vnd.openxmlformats-officedocument.wordprocessingml.document"
                    })
            }
            RowLayout {
                Layout.fillWidth: true

                Label {
                    text: "Notulensi"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    text: root.results.generatedAgo
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.results.markdown.length > 0
                implicitHeight: minutes.implicitHeight + 2 * Theme.spaceL
                radius: Theme.radiusCard
                color: Theme.transparent
                border.color: VeltoColors.line
                border.width: Theme.sizeHairline

                MeetMarkdown {
                    id: minutes

                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    source: root.results.markdown
                }
            }
            EmptyNote {
                objectName: "noMinutes"
                Layout.fillWidth: true
                visible: root.results.markdown.length === 0
                glyph: "description"
                title: "Belum ada notulensi"
                message: "Ketuk \"Buat notulensi\" untuk merangkum transkrip & chat meeting."
            }
        }
    }
}
