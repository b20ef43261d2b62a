import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The e-mail and WhatsApp reminders to borrowers, filtered by delivery status, and the button
// that schedules a new one.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Pengingat aset"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            AssetRemindersState {
                id: reminders

                objectName: "remindersState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ReminderFormHost {
                forms: reminders.forms
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: "Pengingat aset"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
                }
                CenterListView {
                    id: list

                    objectName: "remindersList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    placeholder: reminders.phase === "loading" ? "skeleton" : reminders.phase === "failed" ? "error" : ""
                    failure: reminders.failure
                    skeletonRows: 4
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    model: reminders.rows.length
                    onRetryRequested: reminders.reload()
                    onRefreshRequested: reminders.reload()

                    headerContent: Column {
                        spacing: Theme.spaceM

                        FilterChips {
                            width: parent.width
                            options: reminders.filters
                            value: reminders.filter
                            onSelected: value => reminders.filter = value
                        }
                        EmptyNote {
                            visible: reminders.phase === "ready" && reminders.rows.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("notifications_off")
                            title: "Tidak ada pengingat"
                            message: "Pengingat email/WhatsApp untuk peminjam aset tampil di sini."
                        }
                    }
                    delegate: RowCard {
                        required property int index
                        readonly property var row: reminders.rows[index]

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        icon: "notifications_active"
                        color: CenterUi.statusColor(row.status)
                        title: row.title
                        subtitle: row.subtitle
                        meta: row.meta
                        badge: CenterUi.statusLabel(row.status)
                        badgeColor: CenterUi.statusColor(row.status)
                    }
                }
                KitButton {
                    objectName: "remindersAdd"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Pengingat"
                    glyph: "add_alert"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: reminders.forms.open({})
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
