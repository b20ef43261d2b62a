pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Announcements
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Company announcements: the summary of what is still to be read, one card per announcement,
// and for managers the compose sheet, archiving and the list of who confirmed.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    AnnouncementsScreenState {
        id: screen

        objectName: "announcementsState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onAcksReady: (title, rows) => {
            acksSheet.title = title;
            acksSheet.rows = rows;
            acksSheet.open();
        }
    }
    Component.onCompleted: screen.load()

    BigAppBar {
        id: bar

        objectName: "announcementsBar"
        width: parent.width
        title: "Pengumuman"
        canGoBack: true
        onBack: VeltoOneAppState.back()

        RoundIconButton {
            objectName: "composeAnnouncement"
            visible: screen.canManage
            glyph: Theme.iconAdd
            tooltip: "Buat pengumuman"
            fill: Theme.transparent
            onClicked: compose.open()
        }
    }
    Flickable {
        id: list

        objectName: "announcementList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + Theme.spaceXxl
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        PullToRefresh {
            parent: list.parent
            target: list
            onTriggered: screen.load()
        }

        Column {
            id: body

            x: Theme.spaceL
            width: Math.min(list.width - 2 * Theme.spaceL, Theme.sizeFormWidth + Theme.sizeColumnWidth / 2)
            spacing: Theme.spaceM

            SkeletonList {
                visible: screen.view === "loading"
                width: parent.width
                rowCount: 3
            }
            ErrorState {
                objectName: "announcementsError"
                visible: screen.view === "error"
                width: parent.width
                error: screen.errorText
                canRetry: true
                onRetry: screen.load()
            }
            OfflineBanner {
                id: offlineBanner

                visible: screen.view === "data" && offlineBanner.bannerText.length > 0
                width: parent.width
                data: screen.offlineData
            }
            EmptyState {
                objectName: "announcementsEmpty"
                visible: screen.view === "data" && screen.items.length === 0
                width: parent.width
                glyph: "campaign"
                title: "Belum ada pengumuman"
                message: "Pengumuman perusahaan dan dokumen wajib baca akan tampil di sini."
                hasAction: screen.canManage
                actionLabel: "Buat pengumuman"
                onAction: compose.open()
            }
            HeroCard {
                objectName: "announcementsSummary"
                visible: screen.view === "data" && screen.items.length > 0
                width: parent.width
                Accessible.role: Accessible.Grouping
                Accessible.name: screen.summary.headline + ". " + screen.summary.countLine

                Row {
                    spacing: Theme.spaceL

                    Rectangle {
                        width: Theme.sizeIconLarge + Theme.spaceS
                        height: width
                        radius: Theme.radiusNote
                        color: Theme.darkFillStrong

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: screen.summary.allRead ? Theme.iconCheck : "mark_email_unread"
                            tone: VeltoColors.kraft
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceXxs

                        Label {
                            objectName: "summaryHeadline"
                            text: screen.summary.headline
                            textFormat: Text.PlainText
                            font: Theme.titleLarge
                            color: Theme.textOnDark
                        }
                        Label {
                            objectName: "summaryCount"
                            text: screen.summary.countLine
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium
                            color: Theme.textOnDarkMuted
                        }
                    }
                }
            }
            Repeater {
                model: screen.view === "data" ? screen.items : []

                delegate: AnnouncementCard {
                    required property var modelData

                    width: body.width
                    card: modelData
                    canManage: screen.canManage
                    onAck: screen.ack(modelData.id)
                    onShowAcks: screen.showAcks(modelData.id)
                    onOpenLink: screen.openLink(modelData.id)
                    onArchive: {
                        archiveDialog.targetId = modelData.id;
                        archiveDialog.message = "\"" + modelData.title + "\" tidak akan tampil lagi bagi pengguna.";
                        archiveDialog.open();
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: archiveDialog

        property string targetId

        objectName: "archiveDialog"
        title: "Arsipkan pengumuman?"
        confirmLabel: "Arsipkan"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                screen.archive(archiveDialog.targetId);
        }
    }
    AnnouncementComposeSheet {
        id: compose

        onPublished: {
            toasts.show("Pengumuman diterbitkan", false, "", null);
            screen.load();
        }
    }
    AnnouncementAcksSheet {
        id: acksSheet
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
