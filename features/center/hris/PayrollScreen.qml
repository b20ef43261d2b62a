import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Every issued payslip, searched by name or number: the composer issues one, a row opens it.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Payroll"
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

            PayrollListState {
                id: payroll

                objectName: "payrollState"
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
                    title: "Payroll"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    KitToolButton {
                        ToolTip.text: "Slip gaji saya"
                        ToolTip.visible: hovered
                        Accessible.name: "Slip gaji saya"
                        onClicked: payroll.openPayslips()

                        contentItem: KitIcon {
                            glyph: "receipt_long"
                        }
                    }
                }
                CenterListView {
                    id: list

                    objectName: "payrollList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: payroll.list
                    model: payroll.list
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    emptyGlyph: "payments"
                    emptyTitle: "Belum ada slip"
                    emptyMessage: "Slip gaji yang diterbitkan tampil di sini."

                    headerContent: Column {
                        spacing: Theme.spaceM

                        Rectangle {
                            width: parent.width
                            height: banner.implicitHeight + 2 * Theme.spaceM
                            radius: Theme.radiusCard
                            color: VeltoColors.tint(VeltoColors.accentCenter, 0.08)

                            RowLayout {
                                id: banner

                                x: Theme.spaceM
                                y: Theme.spaceM
                                width: parent.width - 2 * Theme.spaceM
                                spacing: Theme.spaceS

                                KitIcon {
                                    glyph: "shield"
                                    tone: VeltoColors.accentCenter
                                }
                                Label {
                                    objectName: "payrollBanner"
                                    Layout.fillWidth: true
                                    text: payroll.banner
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    font: Theme.captionRegular
                                    color: VeltoColors.text
                                }
                            }
                        }
                        SearchBox {
                            width: parent.width
                            hint: "Cari nama atau nomor slip"
                            onChanged: query => payroll.setSearch(query)
                        }
                    }
                    delegate: Item {
                        id: cell

                        required property int index
                        required property var row
                        readonly property var card: payroll.card(cell.index)

                        width: list.width
                        height: rowCard.implicitHeight

                        RowCard {
                            id: rowCard

                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            icon: "receipt_long"
                            color: cell.card.voided ? VeltoColors.muted : VeltoColors.accentCenter
                            title: cell.card.title ?? ""
                            subtitle: cell.card.subtitle ?? ""
                            meta: cell.card.meta ?? ""
                            trailing: cell.card.trailing ?? ""
                            badge: cell.card.badge ?? ""
                            badgeColor: CenterUi.statusColor(cell.card.status ?? "")
                            tappable: true
                            onTapped: pages.push(detailPage, {
                                    "recordId": cell.card.id,
                                    "initialRecord": payroll.rowAt(cell.index)
                                })
                        }
                    }
                }
                KitButton {
                    objectName: "issuePayslip"
                    visible: payroll.canIssue
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Terbitkan slip"
                    glyph: "add"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: pages.push(composerPage, {})
                }
            }
            Component {
                id: detailPage

                PayrollDetailView {
                    onClosed: {
                        pages.pop();
                        payroll.refresh();
                    }
                }
            }
            Component {
                id: composerPage

                PayrollCreateView {
                    onClosed: record => {
                        pages.pop();
                        if (record) {
                            payroll.refresh();
                            pages.push(detailPage, {
                                    "recordId": String(record.id ?? ""),
                                    "initialRecord": record
                                });
                        }
                    }
                }
            }
        }
    }
}
