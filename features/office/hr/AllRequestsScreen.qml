import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Every employee's leave and administrative requests, filtered by status and kind.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Semua pengajuan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            color: VeltoColors.paper
            // Back from a request's detail: the list starts over so a decision shows at once.
            onVisibleChanged: {
                if (pageRoot.visible)
                    requests.returned();
            }

            AllRequestsState {
                id: requests

                objectName: "allRequestsState"
                Component.onCompleted: {
                    requests.status = root.route.args?.status ?? "";
                    requests.open();
                }
            }
            component ChipRow: Flickable {
                id: chipRow

                required property var chips
                required property string chosen

                signal choose(string value)

                width: parent.width
                height: chipLine.implicitHeight
                contentWidth: chipLine.implicitWidth + 2 * Theme.spaceL
                flickableDirection: Flickable.HorizontalFlick
                clip: true

                Row {
                    id: chipLine

                    x: Theme.spaceL
                    spacing: Theme.spaceS

                    Repeater {
                        model: chipRow.chips

                        Button {
                            id: chip

                            required property var modelData

                            objectName: "chip_" + (chip.modelData.value.length > 0 ? chip.modelData.value : chip.modelData.label)
                            text: chip.modelData.label
                            checkable: true
                            checked: chipRow.chosen === chip.modelData.value
                            highlighted: chip.checked
                            flat: !chip.checked
                            font.weight: Font.DemiBold
                            font.capitalization: Font.MixedCase
                            onClicked: chipRow.choose(chip.modelData.value)
                        }
                    }
                }
            }
            BigAppBar {
                id: bar

                objectName: "allRequestsBar"
                width: parent.width
                title: "Semua pengajuan"
                canGoBack: true
                onBack: CenterUi.back()
            }
            ListView {
                id: listView

                objectName: "allRequestsList"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                model: requests.list
                onContentYChanged: requests.list.scrolled(listView.contentY - listView.originY, listView.contentHeight - listView.height)

                header: Column {
                    width: listView.width
                    topPadding: Theme.spaceS
                    bottomPadding: Theme.spaceS
                    spacing: Theme.spaceS

                    ChipRow {
                        chips: requests.statuses
                        chosen: requests.status
                        onChoose: value => requests.chooseStatus(value)
                    }
                    ChipRow {
                        chips: requests.kinds
                        chosen: requests.kind
                        onChoose: value => requests.chooseKind(value)
                    }
                    Column {
                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        visible: requests.list.placeholder.length > 0

                        CenterErrorView {
                            visible: requests.list.placeholder === "error"
                            width: parent.width
                            failure: requests.list.failure
                            canRetry: true
                            onRetry: requests.list.retry()
                        }
                        SkeletonList {
                            visible: requests.list.placeholder === "skeleton"
                            width: parent.width
                        }
                        EmptyNote {
                            objectName: "allRequestsEmpty"
                            visible: requests.list.placeholder === "empty"
                            width: parent.width
                            glyph: "inbox"
                            title: "Tidak ada pengajuan"
                            message: "Ubah filter untuk melihat pengajuan lain."
                        }
                    }
                }
                delegate: Item {
                    id: cell

                    required property var row
                    required property int index
                    readonly property var card: requests.tile(cell.row)

                    width: listView.width
                    height: rowCard.implicitHeight + Theme.spaceSM

                    RowCard {
                        id: rowCard

                        objectName: "request_" + cell.index
                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        icon: cell.card.icon
                        color: CenterUi.tone(cell.card.tone)
                        title: cell.card.title
                        subtitle: cell.card.subtitle
                        meta: cell.card.meta
                        badge: cell.card.statusLabel
                        badgeColor: CenterUi.tone(cell.card.statusTone)
                        tappable: true
                        onTapped: requests.openRequest(cell.card.id)
                    }
                }
                footer: Item {
                    width: listView.width
                    height: footerColumn.implicitHeight + Theme.spaceXxl

                    Column {
                        id: footerColumn

                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL

                        BusyIndicator {
                            visible: requests.list.footer === "spinner"
                            anchors.horizontalCenter: parent.horizontalCenter
                            running: visible
                        }
                        ErrorNote {
                            visible: requests.list.footer === "error"
                            width: parent.width
                            error: requests.list.footerError
                            canRetry: true
                            onRetry: requests.list.retryMore()
                        }
                        Label {
                            visible: requests.list.footer === "count"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: requests.list.footerText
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
