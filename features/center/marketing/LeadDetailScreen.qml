import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// One lead: contact shortcuts, the stage chips that move it, its details and its activities with
// "Follow up". Leaving hands back whether anything changed, so the opener reloads only then.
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
        title: root.route.gate ?? "Lead"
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

            LeadDetailState {
                id: detail

                objectName: "leadDetailState"
                leadId: root.route.args ? String(root.route.args.id ?? "") : ""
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

                    objectName: "leadDetailBar"
                    width: parent.width
                    title: detail.phase === "ready" ? screen.head.name : "Lead"
                    canGoBack: true
                    onBack: root.leave(detail.changedFlag)

                    KitToolButton {
                        objectName: "leadMore"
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

                    LeadDetailBody {
                        id: column

                        x: Theme.spaceL
                        y: Theme.spaceS
                        width: body.width - 2 * Theme.spaceL
                        detail: detail
                        onCopied: toasts.show("Disalin", false, "", null)
                    }
                }
                KitButton {
                    objectName: "leadFollowUp"
                    visible: detail.phase === "ready" && detail.canEdit
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Follow up"
                    glyph: "edit_note"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: followPrompt.open()
                }
            }
            ActionSheet {
                id: moreSheet

                objectName: "leadMoreSheet"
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
                title: "Hapus lead?"
                message: screen.head.name ?? ""
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        detail.remove();
                }
            }
            PromptDialog {
                id: followPrompt

                objectName: "leadFollowPrompt"
                parent: Overlay.overlay
                title: "Catat follow up"
                label: "Apa yang dibahas?"
                required: true
                multiline: true
                okLabel: "Simpan"
                onAnswered: text => {
                    if (text !== null && text !== undefined)
                        detail.followUp(text);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
