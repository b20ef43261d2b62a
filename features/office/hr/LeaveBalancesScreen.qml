import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Every employee's annual leave balance of one year; HR corrects a balance and runs the yearly
// carry-over.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Saldo cuti"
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

            LeaveBalancesState {
                id: balanceState

                objectName: "balancesState"
                onToast: (message, bad) => toast.show(message, bad, "", null)
                Component.onCompleted: balanceState.open()
            }
            BigAppBar {
                id: bar

                objectName: "balancesBar"
                width: parent.width
                title: "Saldo cuti"
                canGoBack: true
                onBack: CenterUi.back()

                IconToolButton {
                    objectName: "carryOver"
                    visible: balanceState.canManage
                    enabled: !balanceState.busy
                    glyph: "move_down"
                    tooltip: "Proses carry-over"
                    onClicked: {
                        confirmCarry.title = "Proses carry-over " + balanceState.year + "?";
                        confirmCarry.message = "Sisa cuti " + (balanceState.year - 1) + " tiap karyawan dibawa ke " + balanceState.year + " sesuai batas kebijakan. Kuota & penyesuaian yang sudah diatur dipertahankan.";
                        confirmCarry.open();
                    }

                }
            }
            RowLayout {
                id: yearBar

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.spaceL
                anchors.rightMargin: Theme.spaceL
                spacing: Theme.spaceS

                RoundIconButton {
                    objectName: "yearPrev"
                    glyph: "chevron_left"
                    tooltip: "Tahun sebelumnya"
                    onClicked: balanceState.shiftYear(-1)
                }
                Label {
                    objectName: "yearLabel"
                    text: balanceState.year
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Tahun " + balanceState.year
                }
                RoundIconButton {
                    objectName: "yearNext"
                    glyph: "chevron_right"
                    tooltip: "Tahun berikutnya"
                    onClicked: balanceState.shiftYear(1)
                }
                SearchBox {
                    objectName: "balancesSearch"
                    Layout.fillWidth: true
                    hint: "Cari karyawan"
                    onChanged: query => balanceState.setSearch(query)
                }
            }
            Flickable {
                id: flick

                anchors.top: yearBar.bottom
                anchors.topMargin: Theme.spaceS
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                contentHeight: body.implicitHeight + 4 * Theme.spaceXxl
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                PullToRefresh {
                    parent: flick.parent
                    target: flick
                    onTriggered: balanceState.reload()
                }

                Column {
                    id: body

                    x: Theme.spaceL
                    width: flick.width - 2 * Theme.spaceL
                    spacing: Theme.spaceSM

                    SkeletonList {
                        visible: balanceState.phase === "loading"
                        width: parent.width
                        rowCount: 5
                    }
                    CenterErrorView {
                        visible: balanceState.phase === "failed"
                        width: parent.width
                        failure: balanceState.failure
                        canRetry: true
                        onRetry: balanceState.reload()
                    }
                    EmptyNote {
                        objectName: "balancesEmpty"
                        visible: balanceState.phase === "empty"
                        width: parent.width
                        glyph: "person_search"
                        title: balanceState.emptyTitle
                        message: balanceState.emptyMessage
                    }
                    Repeater {
                        model: balanceState.phase === "shown" ? balanceState.rows.length : 0

                        SoftCard {
                            id: card

                            required property int index
                            readonly property var row: balanceState.rows[index]

                            objectName: "balance_" + row.id
                            width: body.width
                            innerPadding: Theme.spaceML
                            tappable: balanceState.canManage
                            accessibleLabel: row.title + ", " + row.available + " tersedia"
                            onTapped: editor.edit(card.row)

                            RowLayout {
                                width: card.availableWidth
                                spacing: Theme.spaceM

                                AvatarCircle {
                                    size: 42
                                    initials: card.row.initials
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceXxs

                                    Label {
                                        Layout.fillWidth: true
                                        text: card.row.title
                                        textFormat: Text.PlainText
                                        font: Theme.listTitle
                                        color: VeltoColors.text
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: card.row.subtitle
                                        textFormat: Text.PlainText
                                        font: Theme.bodySmall
                                        color: VeltoColors.ink3
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: card.row.meta
                                        textFormat: Text.PlainText
                                        font: Theme.captionRegular
                                        color: VeltoColors.muted
                                        elide: Text.ElideRight
                                    }
                                }
                                Column {
                                    Label {
                                        objectName: "available"
                                        anchors.right: parent.right
                                        text: card.row.available
                                        textFormat: Text.PlainText
                                        font: Theme.badgeLabel
                                        color: card.row.low ? VeltoColors.bad : VeltoColors.ok
                                    }
                                    Label {
                                        anchors.right: parent.right
                                        text: "tersedia"
                                        textFormat: Text.PlainText
                                        font: Theme.captionRegular
                                        color: VeltoColors.muted
                                    }
                                }
                            }
                        }
                    }
                }
            }
            BalanceEditDialog {
                id: editor

                parent: Overlay.overlay
                balances: balanceState
            }
            ConfirmDialog {
                id: confirmCarry

                objectName: "carryConfirm"
                parent: Overlay.overlay
                confirmLabel: "Proses"
                onAnswered: confirmed => {
                    if (confirmed)
                        balanceState.carryOver();
                }
            }
            ToastHost {
                id: toast

                anchors.fill: parent
            }
        }
    }
}
