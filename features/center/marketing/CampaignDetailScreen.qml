import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// One campaign: its header, details, brief, attachments and history; edited or deleted from its
// menu. Leaving hands back whether anything changed, so the opener reloads only then.
Item {
    id: root

    required property var route

    // Closed: true when something changed during the visit.
    signal departed(bool changed)

    function leave(changed: bool) {
        root.departed(changed);
        if (root.StackView.view)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Kampanye"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            readonly property var head: detail.header

            color: VeltoColors.paper

            CampaignDetailState {
                id: detail

                objectName: "campaignDetailState"
                campaignId: root.route.args ? String(root.route.args.id ?? "") : ""
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onCloseRequested: root.leave(true)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "campaignDetailBar"
                    width: parent.width
                    title: detail.phase === "ready" ? screen.head.name : "Kampanye"
                    canGoBack: true
                    onBack: root.leave(detail.changedFlag)

                    KitToolButton {
                        objectName: "campaignMore"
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
                                        "label": "Ubah",
                                        "icon": "edit"
                                    });
                            if (detail.canDelete)
                                rows.push({
                                        "id": "delete",
                                        "label": "Hapus",
                                        "icon": "delete",
                                        "danger": true
                                    });
                            moreSheet.rows = rows;
                            moreSheet.open();
                        }
                    }
                }
                SkeletonList {
                    visible: detail.phase === "skeleton"
                    anchors.top: bar.bottom
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: detail.phase === "error"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceL
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.refresh()
                }
                Flickable {
                    id: body

                    visible: detail.phase === "ready"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentHeight: column.implicitHeight + Theme.sizeFilledButton + 2 * Theme.spaceXxl
                    boundsBehavior: Flickable.DragOverBounds
                    clip: true
                    onDragEnded: {
                        if (body.contentY < -body.height / 8)
                            detail.refresh();
                    }

                    ScrollBar.vertical: ScrollBar {
                    }

                    CampaignDetailBody {
                        id: column

                        x: Theme.spaceL
                        y: Theme.spaceS
                        width: body.width - 2 * Theme.spaceL
                        detail: detail
                        onUploadRequested: uploadSheet.open()
                        onOpened: file => files.start({
                                "path": file.path,
                                "fileName": file.fileName,
                                "mime": file.mime,
                                "query": {}
                            })
                        onDeleteRequested: file => {
                            attachmentConfirm.attachmentId = file.id;
                            attachmentConfirm.message = file.fileName;
                            attachmentConfirm.open();
                        }
                    }
                }
            }
            ActionSheet {
                id: moreSheet

                objectName: "campaignMoreSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        detail.edit();
                    else if (value === "delete")
                        confirm.open();
                }
            }
            ConfirmDialog {
                id: confirm

                parent: Overlay.overlay
                title: "Hapus kampanye?"
                message: screen.head.name ?? ""
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        detail.remove();
                }
            }
            ActionSheet {
                id: uploadSheet

                objectName: "campaignUploadSheet"
                parent: Overlay.overlay
                title: "Tambah lampiran"
                rows: [
                    {
                        "id": "camera",
                        "label": "Ambil foto",
                        "icon": "photo_camera"
                    },
                    {
                        "id": "gallery",
                        "label": "Dari galeri",
                        "icon": "photo_library"
                    },
                    {
                        "id": "file",
                        "label": "Berkas",
                        "icon": "attach_file"
                    }
                ]
                onFinished: value => {
                    if (value !== undefined)
                        detail.upload(value);
                }
            }
            ConfirmDialog {
                id: attachmentConfirm

                property string attachmentId

                parent: Overlay.overlay
                title: "Hapus lampiran?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        detail.deleteAttachment(attachmentConfirm.attachmentId);
                }
            }
            FileOffer {
                id: files

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
