pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// Feed links of the calendar for the phone's calendar, Google Calendar or Outlook, and the
// two-way link with Google.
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
            onTriggered: feeds.load()
        }

        ContentWidth {
            y: Theme.spaceS
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SkeletonList {
                    visible: !feeds.loaded && feeds.errorText === ""
                    Layout.fillWidth: true
                    rowCount: 4
                }
                ErrorNote {
                    visible: !feeds.loaded && feeds.errorText !== ""
                    Layout.fillWidth: true
                    error: feeds.errorText
                    canRetry: true
                    onRetry: feeds.load()
                }
                Repeater {
                    model: feeds.categories

                    KitCheckRow {
                        required property var modelData

                        objectName: "feedCategory_" + modelData.key
                        Layout.fillWidth: true
                        text: modelData.label
                        subtitle: modelData.warning
                        checkable: true
                        checked: modelData.chosen
                        onClicked: feeds.choose(modelData.key, checked)
                    }
                }
                AccentButton {
                    visible: feeds.loaded && Object.keys(feeds.freshLink).length === 0
                    Layout.fillWidth: true
                    text: "Buat tautan langganan"
                    busy: feeds.busy
                    onClicked: feeds.createFeed()
                }
                CalendarFreshLink {
                    visible: Object.keys(feeds.freshLink).length > 0
                    Layout.fillWidth: true
                    link: feeds.freshLink
                    onOpenRequested: which => feeds.openLink(which)
                    onCopyRequested: feeds.copyLink()
                }
                CalendarGuide {
                    visible: feeds.loaded
                    Layout.fillWidth: true
                }
                Repeater {
                    model: feeds.feeds

                    Label {
                        required property var modelData

                        Layout.fillWidth: true
                        text: modelData.line
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                SectionHeader {
                    visible: feeds.googleOffered
                    Layout.fillWidth: true
                    title: "Sinkron dua arah dengan Google"
                }
                CalendarGoogleCard {
                    visible: feeds.googleOffered
                    Layout.fillWidth: true
                    google: feeds.google
                    busy: feeds.busy
                    readGoogle: feeds.readGoogle
                    onReadGoogleToggled: on => feeds.readGoogle = on
                    onConnectRequested: feeds.connectGoogle()
                }
            }
        }
    }
}
