import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Notifications
import Velto.Widgets

// Delegates reach the screen's state and column by id; the row's switch has an id of its own.
// qmllint disable unqualified deferred-property-id

// The notification channels in their groups, each with a switch kept on the server, and the
// desktop banner with its test toast.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    NotificationPrefsState {
        id: prefs

        objectName: "prefsState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    Component.onCompleted: prefs.load()

    BigAppBar {
        id: bar

        objectName: "prefsBar"
        width: parent.width
        title: "Pengaturan notifikasi"
        canGoBack: true
        onBack: prefs.back()
    }
    Flickable {
        id: list

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + Theme.spaceXl
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (list.contentY < -64)
                prefs.load();
        }

        ContentWidth {
            width: list.width

            Column {
                id: body

                width: parent.width
                spacing: Theme.spaceM
                padding: Theme.spaceL

                Label {
                    objectName: "prefsIntro"
                    width: body.width - 2 * body.padding
                    text: "Matikan jenis yang tidak Anda perlukan. Pengaturan berlaku di semua perangkat Anda."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                PrefsBanner {
                    objectName: "desktopBanner"
                    visible: prefs.windowsBanner
                    width: body.width - 2 * body.padding
                    glyph: "desktop_windows"
                    tone: VeltoColors.info
                    text: "Di Windows, notifikasi tampil sebagai toast selama Velto Duz berjalan (juga dari ikon baki). Bila tidak muncul, matikan \"Jangan ganggu\" di Windows."
                    actionLabel: "Kirim uji"
                    onAction: prefs.sendTest()
                }
                PrefsBanner {
                    objectName: "errorBanner"
                    visible: prefs.error.length > 0
                    width: body.width - 2 * body.padding
                    glyph: Theme.iconCloudOff
                    tone: VeltoColors.bad
                    text: prefs.error
                    actionLabel: "Coba lagi"
                    onAction: prefs.load()
                }
                BusyIndicator {
                    visible: prefs.loading
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 28
                }
                Repeater {
                    model: prefs.groups

                    delegate: Column {
                        id: group

                        required property var modelData

                        width: body.width - 2 * body.padding
                        spacing: Theme.spaceS

                        SectionTitle {
                            width: parent.width
                            title: group.modelData.title
                        }
                        SoftCard {
                            width: parent.width

                            Column {
                                width: parent.width

                                Repeater {
                                    model: group.modelData.rows

                                    delegate: ItemDelegate {
                                        id: channel

                                        required property var modelData
                                        required property int index

                                        objectName: "channel_" + channel.modelData.id
                                        width: parent.width
                                        padding: Theme.spaceM
                                        onClicked: {
                                            if (!channel.modelData.alwaysOn)
                                                prefs.toggle(channel.modelData.id, !channel.modelData.enabled);
                                        }

                                        contentItem: Row {
                                            spacing: Theme.spaceM

                                            KitIcon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                glyph: channel.modelData.glyph
                                                tone: channel.modelData.enabled ? VeltoTheme.brandOrange : VeltoColors.muted
                                            }
                                            Column {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: channel.availableWidth - Theme.sizeIcon - toggle.width - 2 * Theme.spaceM

                                                Label {
                                                    width: parent.width
                                                    text: channel.modelData.label
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    color: VeltoColors.text
                                                    font: Theme.listTitle
                                                }
                                                Label {
                                                    objectName: "subtitle"
                                                    width: parent.width
                                                    text: channel.modelData.subtitle
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    color: VeltoColors.muted
                                                    font: Theme.bodySmall
                                                }
                                            }
                                            KitSwitch {
                                                id: toggle

                                                objectName: "switch"
                                                anchors.verticalCenter: parent.verticalCenter
                                                checked: channel.modelData.enabled
                                                enabled: !channel.modelData.alwaysOn && !channel.modelData.saving
                                                Accessible.name: channel.modelData.label
                                                onToggled: prefs.toggle(channel.modelData.id, toggle.checked)
                                            }
                                        }
                                        background: Rectangle {
                                            color: Theme.transparent

                                            Rectangle {
                                                visible: channel.index < group.modelData.rows.length - 1
                                                anchors.bottom: parent.bottom
                                                width: parent.width
                                                height: 1
                                                color: VeltoColors.lineSoft
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Label {
                    width: body.width - 2 * body.padding
                    text: "Ingin membisukan satu chat saja? Buka percakapannya, lalu pilih Bisukan."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
    }
    ToastHost {
        id: toasts
    }
}
