import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// One delivery order: header, status steps, goods and details; its letter printed and its public
// link handed out.
Item {
    id: root

    required property var route

    function leave() {
        if (root.StackView.view)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Surat jalan"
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

            DeliveryOrderDetailState {
                id: order

                readonly property var head: order.header

                objectName: "deliveryOrderState"
                orderId: root.route.args ? String(root.route.args.id ?? "") : ""
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onLinkReady: link => {
                    linkSheet.link = link;
                    linkSheet.open();
                }
            }
            BigAppBar {
                id: bar

                objectName: "deliveryOrderBar"
                width: parent.width
                title: order.phase === "ready" ? order.head.number : "Surat jalan"
                canGoBack: true
                onBack: root.leave()

                KitToolButton {
                    objectName: "deliveryOrderPrint"
                    visible: order.phase === "ready"
                    contentItem: CenterIcon {
                        name: "print"
                    }
                    ToolTip.text: "Cetak"
                    ToolTip.visible: hovered
                    Accessible.name: "Cetak"
                    onClicked: offer.start(order.printRequest())
                }
                KitToolButton {
                    objectName: "deliveryOrderLink"
                    visible: order.phase === "ready"
                    enabled: !order.linkBusy
                    contentItem: CenterIcon {
                        name: "link"
                    }
                    ToolTip.text: "Tautan publik"
                    ToolTip.visible: hovered
                    Accessible.name: "Tautan publik"
                    onClicked: order.publicLink()
                }
            }
            SkeletonList {
                visible: order.phase === "loading"
                anchors.top: bar.bottom
                width: parent.width
                rowCount: 4
            }
            CenterErrorView {
                visible: order.phase === "failed"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceL
                failure: order.failure
                canRetry: true
                onRetry: order.reload()
            }
            Flickable {
                id: scroller

                visible: order.phase === "ready"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                contentHeight: body.implicitHeight + Theme.spaceXxl
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                onDragEnded: {
                    // Pulled down past the top: load again.
                    if (scroller.contentY < -scroller.height / 8)
                        order.reload();
                }

                Column {
                    id: body

                    x: Theme.spaceL
                    y: Theme.spaceS
                    width: scroller.width - 2 * Theme.spaceL
                    spacing: Theme.spaceL

                    HeroCard {
                        width: parent.width

                        Column {
                            width: parent.width
                            spacing: Theme.spaceS

                            Flow {
                                width: parent.width
                                spacing: Theme.spaceS

                                StatusPill {
                                    objectName: "deliveryOrderStatus"
                                    status: order.head.status ?? ""
                                    tone: order.head.quietStatus ? Theme.textOnDark : CenterUi.statusColor(order.head.status ?? "")
                                }
                                Badge2 {
                                    text: order.head.direction ?? ""
                                    tone: Theme.textOnDark
                                }
                            }
                            Label {
                                width: parent.width
                                text: order.head.title ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font: Theme.titleLarge
                                color: Theme.textOnDark
                            }
                            Label {
                                width: parent.width
                                text: order.head.route ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font: Theme.bodyMedium
                                color: Theme.textOnDarkMuted
                            }
                        }
                    }
                    Flow {
                        visible: order.operations.length > 0
                        width: parent.width
                        spacing: Theme.spaceS

                        Repeater {
                            model: order.operations

                            KitButton {
                                id: step

                                required property var modelData

                                objectName: "deliveryOrderStep_" + step.modelData.action
                                text: step.modelData.label
                                fill: step.modelData.tone === "danger" ? Theme.transparent : step.modelData.tone === "success" ? VeltoColors.ok : Theme.accent
                                ink: step.modelData.tone === "danger" ? VeltoColors.bad : step.modelData.tone === "success" ? Theme.textOnDark : Theme.textOnAccent
                                outline: step.modelData.tone === "danger" ? VeltoColors.bad : VeltoColors.line
                                onClicked: {
                                    const q = order.question(step.modelData.action);
                                    confirmStep.action = step.modelData.action;
                                    confirmStep.title = q.title;
                                    confirmStep.message = q.message;
                                    confirmStep.confirmLabel = q.confirmLabel;
                                    confirmStep.destructive = q.danger;
                                    confirmStep.open();
                                }
                            }
                        }
                    }
                    CardSection {
                        objectName: "deliveryOrderItems"
                        width: parent.width
                        title: order.itemsTitle

                        Repeater {
                            model: order.items

                            RowLayout {
                                id: line

                                required property var modelData

                                width: parent.width
                                spacing: Theme.spaceM

                                CenterIcon {
                                    name: line.modelData.icon
                                    tone: VeltoColors.kraftDark
                                }
                                Column {
                                    Layout.fillWidth: true

                                    Label {
                                        width: parent.width
                                        text: line.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.listTitle
                                        color: VeltoColors.text
                                    }
                                    Label {
                                        width: parent.width
                                        visible: text.length > 0
                                        text: line.modelData.subtitle
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.bodySmall
                                        color: VeltoColors.muted
                                    }
                                }
                                Label {
                                    text: line.modelData.trailing
                                    textFormat: Text.PlainText
                                    font: Theme.listTitle
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                    CardSection {
                        objectName: "deliveryOrderDetails"
                        width: parent.width
                        title: "Detail"

                        Repeater {
                            model: order.details

                            InfoRow {
                                required property var modelData

                                width: parent.width
                                label: modelData.label
                                value: modelData.value
                            }
                        }
                    }
                }
            }
            ConfirmDialog {
                id: confirmStep

                property string action

                parent: Overlay.overlay
                onAnswered: confirmed => {
                    if (confirmed)
                        order.run(confirmStep.action);
                }
            }
            PublicLinkSheet {
                id: linkSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "share")
                        order.shareLink();
                    else if (value === "copy")
                        order.copyLink();
                    else if (value === "open")
                        order.openLink();
                }
            }
            FileOffer {
                id: offer

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
