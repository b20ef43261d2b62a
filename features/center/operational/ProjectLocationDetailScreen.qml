import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// One project location: its header with the point, the map actions, the notes, the projects
// linked to it (linked and unlinked here) and its dates; edited and deleted from the menu.
Item {
    id: root

    required property var route

    // Pushed on a stack of pages (a list's, a location's, a project's), back is a step on that
    // stack: the screen beneath shows again and follows what changed; alone, back is the router's.
    function leave() {
        const view = root.StackView.view;
        if (view && view.depth > 1)
            view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Lokasi projek"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: shell

            function ask(title, message, button, yes) {
                confirm.title = title;
                confirm.message = message;
                confirm.confirmLabel = button;
                confirm.yes = yes;
                confirm.open();
            }

            // The page's texts (a plain map for the view).
            readonly property var view: place.view

            color: VeltoColors.paper

            LocationDetailState {
                id: place

                objectName: "locationDetailState"
                locationId: String(root.route.args.id ?? "")
                onToast: (message, bad) => toast.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
                onCloseRequested: root.leave()
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                onDepthChanged: {
                    if (pages.depth === 1)
                        place.reload();
                }
            }
            Component {
                id: formPage

                LocationFormPage {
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

                    objectName: "locationBar"
                    width: parent.width
                    title: place.phase === "ready" ? (shell.view.name ?? "") : "Lokasi projek"
                    canGoBack: true
                    onBack: root.leave()

                    KitToolButton {
                        objectName: "locationMore"
                        visible: place.phase === "ready" && (place.canEdit || place.canDelete)
                        contentItem: CenterIcon {
                            name: "more_vert"
                        }
                        ToolTip.text: "Lainnya"
                        ToolTip.visible: hovered
                        Accessible.name: "Lainnya"
                        onClicked: {
                            const rows = [];
                            if (place.canEdit)
                                rows.push({
                                        "id": "edit",
                                        "label": "Ubah lokasi",
                                        "icon": "edit"
                                    });
                            if (place.canDelete)
                                rows.push({
                                        "id": "delete",
                                        "label": "Hapus lokasi",
                                        "icon": "delete",
                                        "danger": true
                                    });
                            moreSheet.rows = rows;
                            moreSheet.open();
                        }
                    }
                }
                SkeletonList {
                    visible: place.phase === "loading"
                    anchors.top: bar.bottom
                    anchors.margins: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    x: Theme.spaceL
                    rowCount: 4
                }
                CenterErrorView {
                    visible: place.phase === "failed"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    // Clear of the bar and the window's edges, as the lists hold theirs.
                    anchors.margins: Theme.spaceL
                    failure: place.failure
                    canRetry: true
                    onRetry: place.reload()
                }
                LocationDetailBody {
                    visible: place.phase === "ready"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    detail: place
                    onLinkRequested: {
                        linkSheet.picker = place.linkPicker();
                        linkSheet.open();
                    }
                    onUnlinkRequested: id => shell.ask("Lepas projek?", place.unlinkMessage(id), "Lepas", () => place.unlink(id))
                    onProjectOpened: id => pages.push(CenterUi.viewFor("ProjectDetailScreen"), {
                                "route": {
                                    "gate": "Proyek",
                                    "args": {
                                        "id": id,
                                        "tab": 0
                                    }
                                }
                            })
                }
            }
            ActionSheet {
                id: moreSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        place.edit();
                    else if (value === "delete")
                        shell.ask("Hapus lokasi?", place.deleteMessage(), "Hapus", () => place.remove());
                }
            }
            LinkProjectsSheet {
                id: linkSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined && value.length > 0)
                        place.link(value);
                }
            }
            ConfirmDialog {
                id: confirm

                property var yes: null

                parent: Overlay.overlay
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed && confirm.yes)
                        confirm.yes();
                }
            }
            ToastHost {
                id: toast
            }
        }
    }
}
