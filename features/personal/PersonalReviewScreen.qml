pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums, nor members of maps and
// lists handed over from C++.
// qmllint disable

// HR's review of one change request: old against new, the evidence, the sync state, and the
// decision. closed(true) after a decision; the queue reloads.
Rectangle {
    id: root

    property alias requestId: review.requestId

    signal closed(bool decided)

    color: VeltoColors.paper

    PersonalReviewState {
        id: review

        objectName: "personalReviewState"
        onDecided: root.closed(true)
    }
    PersonalFiles {
        id: files

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
    }
    BigAppBar {
        id: bar

        objectName: "reviewBar"
        width: parent.width
        title: review.title
        canGoBack: true
        onBack: root.closed(false)
    }
    SkeletonList {
        visible: review.loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    ErrorState {
        visible: !review.loaded && Object.keys(review.failure).length > 0
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        error: review.failure
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: review.reload()
    }
    Flickable {
        id: flick

        visible: review.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        contentHeight: content.implicitHeight + Theme.spaceXxl
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeColumnWidth) / 2)
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
            spacing: Theme.spaceM

            Flow {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: review.pills

                    StatusPill {
                        required property var modelData

                        chip: modelData
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: review.submittedLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                visible: review.note.length > 0
                text: review.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Perubahan (lama → baru)"
            }
            SoftCard {
                Layout.fillWidth: true

                Column {
                    width: parent.width

                    Repeater {
                        model: review.items

                        ReviewItemRow {
                            required property var modelData

                            width: parent.width
                            item: modelData
                        }
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Bukti"
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: review.evidence.id === undefined
                glyph: "hide_image"
                title: "Tanpa bukti"
                message: "Pengajuan ini tidak melampirkan dokumen."
            }
            SoftCard {
                Layout.fillWidth: true
                visible: review.evidence.id !== undefined
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: review.evidence.icon ?? "insert_drive_file"
                        tone: VeltoColors.kraftDark
                    }
                    Label {
                        Layout.fillWidth: true
                        text: review.evidence.text ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                    KitButton {
                        objectName: "evidenceView"
                        text: "Lihat"
                        glyph: Theme.iconVisible
                        onClicked: files.download(review.evidence.id, review.evidence.name, review.evidence.mime, true)
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: review.syncLabel.length > 0
                title: "Sinkronisasi"
            }
            SoftCard {
                Layout.fillWidth: true
                visible: review.syncLabel.length > 0
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width

                    Label {
                        Layout.fillWidth: true
                        text: "Status sinkron: " + review.syncLabel
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                    TextLinkButton {
                        text: "Coba lagi"
                        onClicked: review.resync()
                    }
                }
            }
        }
    }
    BottomActionBar {
        id: actions

        visible: review.loaded && review.pending
        anchors.bottom: parent.bottom
        width: parent.width

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitButton {
                objectName: "reviewReject"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Tolak"
                glyph: Theme.iconClose
                ink: VeltoColors.bad
                enabled: !review.busy
                onClicked: reasonDialog.ask("Tolak pengajuan", "Alasan (dikirim ke karyawan)", "Tolak")
            }
            AccentButton {
                objectName: "reviewApprove"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                fullWidth: false
                text: "Setujui"
                glyph: Theme.iconVerified
                enabled: !review.busy
                busy: review.busy
                onClicked: approveConfirm.open()
            }
        }
    }
    ConfirmDialog {
        id: approveConfirm

        parent: Overlay.overlay
        title: "Setujui & sinkronkan?"
        message: "Nilai baru menjadi data terverifikasi dan disalin ke VELTO ID, Velto Center, dan Hadiro (kolom yang relevan)."
        confirmLabel: "Setujui"
        onAnswered: confirmed => {
            if (confirmed)
                review.approve();
        }
    }
    ReasonDialog {
        id: reasonDialog

        objectName: "rejectReason"
        onAnswered: reason => {
            if (reason.length > 0)
                review.reject(reason);
        }
    }
    FileOfferSheet {
        id: offerSheet

        files: files
    }
}
