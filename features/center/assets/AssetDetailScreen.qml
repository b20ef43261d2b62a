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

// One asset: photo, identity, the action strip, custody, data, barcode and history.
Item {
    id: root

    required property var route

    // Leaves the page: popped from the stack it was pushed on, else back on the router.
    function leave() {
        if (root.StackView.view)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Aset"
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

            AssetDetailState {
                id: detail

                readonly property var shown: detail.card

                objectName: "assetDetailState"
                initial: root.route.record ?? {}
                assetId: root.route.args ? String(root.route.args.id ?? "") : ""
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onRemoved: message => {
                    VeltoOneAppState.showToast(message, false);
                    root.leave();
                }
                onLabelsRequested: request => offer.start(request)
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

                    objectName: "assetDetailBar"
                    width: parent.width
                    title: detail.phase === "ready" ? detail.shown.code : "Aset"
                    canGoBack: true
                    onBack: root.leave()

                    KitToolButton {
                        objectName: "assetShare"
                        visible: detail.phase === "ready"
                        contentItem: CenterIcon {
                            name: "share"
                        }
                        ToolTip.text: "Bagikan"
                        ToolTip.visible: hovered
                        Accessible.name: "Bagikan"
                        onClicked: detail.share()
                    }
                    KitToolButton {
                        objectName: "assetMore"
                        visible: detail.phase === "ready" && (detail.canEdit || detail.canDelete)
                        contentItem: CenterIcon {
                            name: "more_vert"
                        }
                        ToolTip.text: "Lainnya"
                        ToolTip.visible: hovered
                        Accessible.name: "Lainnya"
                        onClicked: {
                            const rows = [];
                            if (detail.canEdit)
                                rows.push({
                                        "id": "edit",
                                        "label": "Ubah data aset",
                                        "icon": "edit"
                                    });
                            if (detail.canDelete)
                                rows.push({
                                        "id": "delete",
                                        "label": "Hapus aset",
                                        "icon": "delete",
                                        "danger": true
                                    });
                            moreSheet.rows = rows;
                            moreSheet.open();
                        }
                    }
                }
                SkeletonList {
                    visible: detail.phase === "loading"
                    anchors.top: bar.bottom
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: detail.phase === "failed"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceL
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.reload()
                }
                AssetDetailBody {
                    visible: detail.phase === "ready"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    detail: detail
                    onPhotoTapped: photoDialog.open()
                }
            }
            AssetActionHost {
                actions: detail.actions
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            DeliveryOrderFlowHost {
                forms: detail.orders
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ReminderFormHost {
                forms: detail.reminders
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            FileOffer {
                id: offer

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ActionSheet {
                id: moreSheet

                objectName: "assetMoreSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        detail.act("edit");
                    else if (value === "delete") {
                        const question = detail.deleteQuestion();
                        confirmDelete.title = question.title;
                        confirmDelete.message = question.message;
                        confirmDelete.open();
                    }
                }
            }
            ConfirmDialog {
                id: confirmDelete

                parent: Overlay.overlay
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        detail.remove();
                }
            }
            Popup {
                id: photoDialog

                parent: Overlay.overlay
                anchors.centerIn: parent
                width: parent ? parent.width - 2 * Theme.spaceM : 0
                height: parent ? parent.height - 2 * Theme.spaceM : 0
                modal: true
                padding: 0
                onOpened: big.scale = 1

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: VeltoColors.surface2
                }
                Flickable {
                    id: zoom

                    anchors.fill: parent
                    contentWidth: Math.max(zoom.width, big.width * big.scale)
                    contentHeight: Math.max(zoom.height, big.height * big.scale)
                    clip: true

                    PinchArea {
                        width: zoom.contentWidth
                        height: zoom.contentHeight
                        pinch.target: big
                        pinch.minimumScale: 1
                        pinch.maximumScale: 4
                    }
                    // At a desk the wheel zooms where a finger pinches, and a drag pans.
                    WheelHandler {
                        target: null
                        onWheel: event => {
                            const factor = event.angleDelta.y > 0 ? 1.25 : 0.8;
                            big.scale = Math.max(1, Math.min(4, big.scale * factor));
                        }
                    }
                    ProtectedImage {
                        id: big

                        // Grown from its top left corner, so that all of it lies within the
                        // scrolled area.
                        transformOrigin: Item.TopLeft
                        width: zoom.width
                        height: zoom.height
                        path: detail.shown.photo ?? ""
                        fit: Image.PreserveAspectFit
                        radius: Theme.radiusControl
                        semanticLabel: "Foto aset"
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
