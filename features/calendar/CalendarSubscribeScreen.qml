pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// Feed links of the calendar for the phone's calendar, Google Calendar or Outlook: the
// categories a new link holds, the link just made, the active links, and the two-way link with
// Google.
Rectangle {
    id: root

    signal backRequested

    objectName: "calendarSubscribeScreen"
    color: VeltoColors.paper
    Component.onCompleted: feeds.load()

    CalendarSubscribeState {
        id: feeds

        objectName: "calendarSubscribeState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tambah ke kalender HP"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            enabled: feeds.loaded
            onTriggered: feeds.load()
        }

        ContentWidth {
            y: Theme.spaceS
            width: flick.width
            maximumWidth: Theme.sizeFormWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SkeletonList {
                    visible: !feeds.loaded && !feeds.failed
                    Layout.fillWidth: true
                    rowCount: 4
                }
                ErrorState {
                    objectName: "feedsError"
                    visible: !feeds.loaded && feeds.failed
                    Layout.fillWidth: true
                    error: feeds.errorText
                    canRetry: true
                    onRetry: feeds.load()
                }
                ColumnLayout {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    Label {
                        text: "Langganan kalender"
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleLarge
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Libur, meeting, cuti, dan agenda Velto tampil di Google Calendar atau kalender bawaan HP, dan diperbarui sendiri setiap beberapa jam. Satu arah: perubahan di HP tidak dikirim balik."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.bodyMedium
                    }
                }
                SectionTitle {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                    title: "Isi yang dibagikan"
                }
                SoftCard {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceS
                    implicitHeight: ticks.implicitHeight + 2 * Theme.spaceS

                    Column {
                        id: ticks

                        width: parent.width

                        Repeater {
                            model: feeds.categories

                            KitCheckRow {
                                required property var modelData

                                objectName: "feedCategory_" + modelData.key
                                width: ticks.width
                                text: modelData.label
                                subtitle: modelData.warning
                                checked: modelData.chosen
                                onClicked: feeds.choose(modelData.key, checked)
                            }
                        }
                    }
                }
                AccentButton {
                    objectName: "feedCreate"
                    visible: feeds.loaded && Object.keys(feeds.freshLink).length === 0
                    Layout.fillWidth: true
                    glyph: "link"
                    text: "Buat tautan langganan"
                    busy: feeds.busy
                    enabled: !feeds.busy
                    onClicked: feeds.createFeed()
                }
                CalendarFreshLink {
                    visible: Object.keys(feeds.freshLink).length > 0
                    Layout.fillWidth: true
                    link: feeds.freshLink
                    onOpenRequested: which => feeds.openLink(which)
                    onCopyRequested: feeds.copyLink()
                }
                SectionTitle {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                    title: "Cara memakai"
                }
                CalendarGuide {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                }
                CalendarActiveFeeds {
                    visible: feeds.loaded && feeds.feeds.length > 0
                    Layout.fillWidth: true
                    feeds: feeds.feeds
                    onRevokeRequested: id => revokeDialog.ask(id)
                }
                SectionTitle {
                    visible: feeds.loaded && feeds.googleOffered
                    Layout.fillWidth: true
                    title: "Sinkron dua arah dengan Google"
                }
                CalendarGoogleCard {
                    visible: feeds.loaded && feeds.googleOffered
                    Layout.fillWidth: true
                    google: feeds.google
                    busy: feeds.busy
                    readGoogle: feeds.readGoogle
                    onReadGoogleToggled: on => feeds.readGoogle = on
                    onConnectRequested: feeds.connectGoogle()
                    onDisconnectRequested: feeds.disconnectGoogle()
                }
            }
        }
    }
    ConfirmDialog {
        id: revokeDialog

        property string feedId

        // The texts are set on opening: given at creation they make the dialog's height depend
        // on itself before it has a window.
        function ask(id) {
            revokeDialog.feedId = id;
            revokeDialog.title = "Cabut langganan?";
            revokeDialog.message = "Kalender di HP atau Google yang memakai tautan ini akan berhenti diperbarui.";
            revokeDialog.open();
        }

        objectName: "feedRevokeDialog"
        parent: Overlay.overlay
        confirmLabel: "Cabut"
        onAnswered: yes => {
            if (yes)
                feeds.revoke(revokeDialog.feedId);
        }
    }
}
