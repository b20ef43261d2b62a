import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Requests
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// One request with its approval steps, data, balance, attachments, attendance write-back,
// timeline and comments; approve, reject, cancel, comment and upload as the server allows.
Item {
    id: root

    required property var route
    // Opened by a list, which closes the page; on its own route the router does.
    property bool embedded: false
    property var toastHost: null
    readonly property string requestId: root.route.args?.id ?? ""

    signal closed(bool changed)

    function close() {
        root.closed(true);
        if (!root.embedded)
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Pengajuan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            readonly property var view: requestState.view

            color: VeltoColors.paper
            focus: true
            Keys.onEscapePressed: root.close()

            RequestDetailState {
                id: requestState

                objectName: "requestDetail"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onDownload: (path, fileName, mime) => offer.download(path, fileName, mime)
                onNavigate: location => VeltoOneAppState.router.push(location)
                Component.onCompleted: requestState.open(root.requestId)
            }
            BigAppBar {
                id: bar

                objectName: "detailBar"
                width: parent.width
                title: requestState.title
                canGoBack: true
                onBack: root.close()

                RoundIconButton {
                    objectName: "cancelRequest"
                    visible: requestState.view["canCancel"] ?? false // qmllint disable
                    enabled: !requestState.busy
                    glyph: "block"
                    tooltip: "Batalkan"
                    onClicked: cancelDialog.open()
                }
            }
            SkeletonList {
                visible: requestState.phase === "loading"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                rowCount: 4
            }
            CenterErrorView {
                visible: requestState.phase === "failed"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                failure: requestState.failure
                canRetry: true
                onRetry: requestState.reload()
            }
            Flickable {
                id: scroller

                visible: requestState.phase === "shown"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: decision.top
                contentHeight: cards.implicitHeight + 2 * Theme.spaceL
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {
                }
                onDragEnded: {
                    if (scroller.contentY < -2 * Theme.spaceXxxl)
                        requestState.reload();
                }

                RequestDetailCards {
                    id: cards

                    x: (scroller.width - width) / 2
                    y: Theme.spaceL
                    width: Math.min(scroller.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    detail: requestState
                    onUpload: sources.open()
                }
            }
            Rectangle {
                id: decision

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: requestState.phase === "shown" && (requestState.view["canApprove"] ?? false) // qmllint disable
                height: visible ? buttons.implicitHeight + 2 * Theme.spaceL : 0
                color: VeltoColors.surface

                RowLayout {
                    id: buttons

                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    spacing: Theme.spaceM

                    KitButton {
                        objectName: "rejectRequest"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Tolak"
                        glyph: Theme.iconClose
                        enabled: !requestState.busy
                        onClicked: rejectDialog.open()
                    }
                    KitButton {
                        objectName: "approveRequest"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: requestState.view["approveLabel"] ?? "Setujui" // qmllint disable
                        glyph: Theme.iconCheck
                        fill: VeltoColors.ok
                        ink: Theme.lightInk
                        enabled: !requestState.busy
                        onClicked: approveDialog.open()
                    }
                }
            }
            PromptDialog {
                id: approveDialog

                objectName: "approveDialog"
                title: "Setujui pengajuan"
                label: "Komentar (opsional)"
                helper: requestState.view["approveHelp"] ?? "" // qmllint disable
                multiline: true
                okLabel: "Setujui"
                onAnswered: text => {
                    if (text !== undefined)
                        requestState.approve(text);
                }
            }
            PromptDialog {
                id: rejectDialog

                objectName: "rejectDialog"
                title: "Tolak pengajuan"
                label: "Alasan penolakan"
                required: true
                multiline: true
                okLabel: "Tolak"
                onAnswered: text => {
                    if (text !== undefined)
                        requestState.reject(text);
                }
            }
            ConfirmDialog {
                id: cancelDialog

                objectName: "cancelDialog"
                title: "Batalkan pengajuan?"
                message: "Pengajuan akan dibatalkan dan tidak bisa diaktifkan lagi."
                confirmLabel: "Batalkan"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        requestState.cancel();
                }
            }
            AttachmentSourceSheet {
                id: sources

                parent: Overlay.overlay
                title: requestState.view["uploadTitle"] ?? "Tambah lampiran" // qmllint disable
                onFinished: value => {
                    if (value !== undefined)
                        requestState.uploadFrom(value);
                }
            }
            DownloadOffer {
                id: offer

                onOfferReady: title => {
                    offerSheet.title = title;
                    offerSheet.open();
                }
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ActionSheet {
                id: offerSheet

                parent: Overlay.overlay
                rows: [{
                        "id": "open",
                        "label": "Buka",
                        "icon": "open_in_new"
                    }, {
                        "id": "share",
                        "label": "Bagikan / simpan",
                        "icon": "share"
                    }]
                onFinished: value => {
                    if (value === "open")
                        offer.open();
                    else if (value === "share")
                        offer.share();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
