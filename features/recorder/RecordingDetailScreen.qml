import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One stored recording: the player above three tabs (transcript, minutes, details) and the
// actions menu.
Rectangle {
    id: root

    required property string recordingId

    objectName: "recordingDetailScreen"
    color: VeltoColors.paper

    function back() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/recorder");
    }

    RecordingDetailScreenState {
        id: detail

        recordingId: root.recordingId
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onConfirmReplaceRequested: replaceDialog.open()
        onMinutesMade: tabs.currentIndex = 1
        onConversationsLoaded: chatPicker.openFresh()
        onDriveOptionsRequested: options => driveSheet.openWith(options)
        onFollowupsOpened: followups.open()
        onSuggestionsOpened: suggestions.open()
        onDeleted: root.back()
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The title of a loaded recording is its button for renaming.
        ToolBar {
            Layout.fillWidth: true

            background: Rectangle {
                color: VeltoColors.paper
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0

                RoundIconButton {
                    Layout.leftMargin: Theme.spaceS
                    glyph: Theme.iconBack
                    fill: Theme.transparent
                    tooltip: "Kembali"
                    onClicked: root.back()
                }
                AbstractButton {
                    objectName: "detailTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    implicitHeight: Theme.sizeTap
                    enabled: detail.loaded
                    Accessible.role: Accessible.Button
                    Accessible.name: detail.loaded ? "Judul rapat: " + detail.title + ". Ketuk untuk mengubah" : detail.title
                    onClicked: prompt.ask("Judul rapat", detail.info.title ?? "", "", 1, answer => detail.editTitle(answer))

                    contentItem: Label {
                        text: detail.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        color: VeltoColors.text
                        font: Theme.appBarTitle
                    }
                }
                IconToolButton {
                    objectName: "detailMenuButton"
                    Layout.rightMargin: Theme.spaceS
                    visible: detail.loaded
                    glyph: "more_vert"
                    tooltip: "Opsi lainnya"
                    onClicked: actions.open()
                }
            }
        }
        // Until the recording is read: the player's place and the rows.
        ColumnLayout {
            objectName: "detailLoading"
            visible: !detail.loaded && !detail.missing
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceL

            Skeleton {
                Layout.fillWidth: true
                Layout.preferredHeight: RecorderUi.playerSkeletonHeight
                cornerRadius: Theme.radiusCard
            }
            SkeletonList {
                Layout.fillWidth: true
                rowCount: 4
            }
            Item {
                Layout.fillHeight: true
            }
        }
        EmptyState {
            objectName: "detailMissing"
            visible: detail.missing
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: "mic_off"
            title: "Rekaman tidak ditemukan"
            message: "Rekaman ini mungkin sudah dihapus dari ponsel. Salinan yang disimpan ke VelDrive tetap ada di sana."
            hasAction: true
            actionLabel: "Ke daftar rekaman"
            actionGlyph: "list"
            onAction: root.back()
        }
        KitTabBar {
            id: tabs

            visible: detail.loaded
            Layout.fillWidth: true

            KitTabButton {
                objectName: "tabTranscript"
                text: "Transkrip"
            }
            KitTabButton {
                objectName: "tabMinutes"
                text: "Notulen"
            }
            KitTabButton {
                objectName: "tabInfo"
                text: "Info"
            }
        }
        ColumnLayout {
            visible: detail.busy.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            ProgressBar {
                Layout.fillWidth: true
                indeterminate: detail.progress < 0
                value: Math.max(0, detail.progress)
            }
            Label {
                objectName: "detailBusy"
                Layout.alignment: Qt.AlignHCenter
                text: detail.busy
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                Accessible.role: Accessible.AlertMessage
                Accessible.name: detail.busy
            }
        }
        SoftCard {
            visible: detail.interrupted.visible === true
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width

                Label {
                    text: detail.interrupted.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: detail.interrupted.text ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                KitButton {
                    text: "Selesaikan"
                    onClicked: detail.finishInterrupted()
                }
            }
        }
        DetailPlayerCard {
            visible: detail.loaded
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            detail: detail
        }
        StackLayout {
            visible: detail.loaded
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            DetailTranscriptTab {
                detail: detail
                prompt: prompt
                shown: tabs.currentIndex === 0
                onRenameRequested: id => speakerDialog.openFor(id)
            }
            DetailMinutesTab {
                detail: detail
                prompt: prompt
                onExportRequested: actions.open()
                onFollowupsRequested: detail.openFollowups(followups.sheetState)
            }
            DetailInfoTab {
                detail: detail
                prompt: prompt
                onAddAttendeeRequested: attendees.open()
                onSuggestRequested: detail.suggestAttendees(suggestions.review)
            }
        }
    }
    DetailActionsSheet {
        id: actions

        detail: detail
        onRediarizeRequested: rediarizeDialog.open()
        onDeleteRequested: deleteDialog.open()
    }
    ConversationPickerSheet {
        id: chatPicker

        detail: detail
    }
    DriveSaveSheet {
        id: driveSheet

        detail: detail
    }
    SpeakerCountDialog {
        id: speakerCount

        detail: detail
    }
    ConfirmDialog {
        id: replaceDialog

        parent: Overlay.overlay
        objectName: "replaceDialog"
        title: "Ganti transkrip?"
        // Set when it opens: a bound text makes the dialog measure itself in a loop.
        readonly property string body: "Transkrip yang ada akan diganti hasil server (berpembicara & bertimestamp). Suntingan manual pada transkrip lama tidak dipertahankan."
        confirmLabel: "Transkripsi"
        onAboutToShow: message = body
        onAnswered: yes => {
            if (yes)
                detail.confirmServerTranscription();
        }
    }
    ConfirmDialog {
        id: rediarizeDialog

        parent: Overlay.overlay
        objectName: "rediarizeDialog"
        title: "Ganti transkrip?"
        // Set when it opens: a bound text makes the dialog measure itself in a loop.
        readonly property string body: "Transkrip yang ada akan diganti hasil server (berpembicara & bertimestamp). Suntingan manual pada transkrip lama tidak dipertahankan."
        confirmLabel: "Transkripsi"
        onAboutToShow: message = body
        onAnswered: yes => {
            if (yes)
                speakerCount.open();
        }
    }
    ConfirmDialog {
        id: deleteDialog

        parent: Overlay.overlay
        title: "Hapus rekaman?"
        // Set when it opens: a bound text makes the dialog measure itself in a loop.
        readonly property string body: "Audio, transkrip, dan notulen di ponsel ini akan dihapus, begitu juga data transkripsi di server. Salinan di VelDrive tidak ikut terhapus."
        confirmLabel: "Hapus"
        destructive: true
        onAboutToShow: message = body
        onAnswered: yes => {
            if (yes)
                detail.deleteRecording();
        }
    }
    AttendeeSheet {
        id: attendees

        detail: detail
    }
    AttendeeSuggestionSheet {
        id: suggestions

        detail: detail
    }
    SpeakerDialog {
        id: speakerDialog

        detail: detail
    }
    FollowupsSheet {
        id: followups

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    PromptDialog {
        id: prompt
    }
    ToastHost {
        id: toasts
    }
}
