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

// One project: its overview, task board, members and documents in tabs, with the edit, export and delete
// of the project in the app bar.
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
        title: root.route.gate ?? "Proyek"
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

            // Asks a danger question; yes runs when it is confirmed.
            function ask(title, message, button, yes) {
                confirm.title = title;
                confirm.message = message;
                confirm.confirmLabel = button;
                confirm.yes = yes;
                confirm.open();
            }
            function showTab(key) {
                for (let i = 0; i < project.tabs.length; ++i) {
                    if (project.tabs[i].key === key)
                        tabs.currentIndex = i;
                }
            }

            function openLocation() {
                pages.push(CenterUi.viewFor("ProjectLocationDetailScreen"), {
                    "route": {
                        "gate": "Lokasi projek",
                        "args": {
                            "id": locationLink.locationId
                        }
                    }
                });
            }
            function pickLocation() {
                locationPicker.picker = locationLink.picker();
                locationPicker.open();
            }
            function locationTap() {
                const action = locationLink.tapAction();
                if (action === "menu") {
                    locationSheet.title = locationLink.label;
                    locationSheet.rows = locationLink.menu();
                    locationSheet.open();
                } else if (action === "open") {
                    shell.openLocation();
                } else if (action === "pick") {
                    shell.pickLocation();
                }
            }

            color: VeltoColors.paper

            ProjectLocationLink {
                id: locationLink

                // Set once the page is made: a binding would be read halfway through the chip's.
                Component.onCompleted: locationLink.detail = project
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            ProjectDetailState {
                id: project

                objectName: "projectDetailState"
                projectId: String(root.route.args.id ?? "")
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
                onToast: (message, bad) => toast.show(message, bad, "", null)
                onCloseRequested: root.leave()
                // The asked tab is chosen once, when the tabs the user may open are known.
                onChanged: {
                    if (!tabs.placed && project.phase === ProjectDetailState.Ready) {
                        tabs.placed = true;
                        tabs.currentIndex = project.firstTab(Number(root.route.args.tab ?? 0) || 0);
                    }
                }
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                // Back from a location's page: what changed there shows here.
                onDepthChanged: {
                    if (pages.depth === 1 && project.phase === ProjectDetailState.Ready)
                        project.reload();
                }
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
            Component {
                id: documentForm

                DocumentFormPage {
                    id: shownDocumentForm

                    onClosed: {
                        pages.pop();
                        shownDocumentForm.destroy();
                    }
                }
            }
            Component {
                id: imagePage

                DocumentImageViewer {
                    id: shownImage

                    property ProjectDocumentsTab documents: null

                    onClosed: {
                        pages.pop();
                        shownImage.destroy();
                    }
                    onDownloadRequested: shownImage.documents?.download(shownImage.image.id)
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "projectBar"
                    width: parent.width
                    title: project.phase === ProjectDetailState.Ready ? project.name : "Proyek"
                    canGoBack: true
                    onBack: root.leave()

                    ExportAction {
                        visible: project.phase === ProjectDetailState.Ready
                        path: project.exportPath
                        formats: ["pdf"]
                        baseName: project.exportName
                    }
                    KitToolButton {
                        objectName: "projectMore"
                        visible: project.phase === ProjectDetailState.Ready && (project.canEdit || project.canDelete)
                        contentItem: CenterIcon {
                            name: "more_vert"
                        }
                        ToolTip.text: "Lainnya"
                        ToolTip.visible: hovered
                        Accessible.name: "Lainnya"
                        onClicked: {
                            const rows = [];
                            if (project.canEdit)
                                rows.push({
                                    "id": "edit",
                                    "label": "Ubah proyek",
                                    "icon": "edit"
                                });
                            if (project.canDelete)
                                rows.push({
                                    "id": "delete",
                                    "label": "Hapus proyek",
                                    "icon": "delete",
                                    "danger": true
                                });
                            moreSheet.rows = rows;
                            moreSheet.open();
                        }
                    }
                }
                SkeletonList {
                    visible: project.phase === ProjectDetailState.Loading
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    rowCount: 4
                }
                CenterErrorView {
                    visible: project.phase === ProjectDetailState.Failed
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    // Clear of the bar and the window's edges, as the lists hold theirs.
                    anchors.margins: Theme.spaceL
                    failure: project.failure
                    canRetry: true
                    onRetry: project.reload()
                }
                KitTabBar {
                    id: tabs

                    property bool placed: false

                    objectName: "projectTabs"
                    visible: project.phase === ProjectDetailState.Ready
                    anchors.top: bar.bottom
                    width: parent.width
                    Repeater {
                        // A count: the buttons stay when only the labels' numbers change.
                        model: project.tabs.length

                        delegate: KitTabButton {
                            id: tabButton

                            required property int index

                            width: implicitWidth
                            text: project.tabs[tabButton.index].label
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    visible: project.phase === ProjectDetailState.Ready
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: tabs.currentIndex

                    Repeater {
                        model: project.tabs.length

                        delegate: Loader {
                            id: tabPage

                            required property int index
                            readonly property string key: project.tabs[tabPage.index].key

                            sourceComponent: tabPage.key === "overview" ? overviewTab : tabPage.key === "board" ? boardTab : tabPage.key === "documents" ? documentsTab : membersTab
                        }
                    }
                }
                Component {
                    id: overviewTab

                    ProjectOverviewTab {
                        detail: project
                        onMembersRequested: shell.showTab("members")
                        onLocationTapped: shell.locationTap()
                    }
                }
                Component {
                    id: boardTab

                    TaskBoardTab {
                        detail: project
                        onTaskOpened: id => {
                            taskSheet.details = project.taskDetails(id);
                            taskSheet.open();
                        }
                        onColumnMenuOpened: (column, index) => {
                            columnSheet.column = column;
                            columnSheet.index = index;
                            columnSheet.title = column.title;
                            columnSheet.rows = project.columnMenu(index);
                            columnSheet.open();
                        }
                    }
                }
                Component {
                    id: documentsTab

                    ProjectDocumentsTab {
                        id: documents

                        projectId: project.projectId
                        onFormOpened: (form, head) => pages.push(documentForm.createObject(null, {
                                "form": form,
                                "head": head
                            }))
                        onImageOpened: image => pages.push(imagePage.createObject(null, {
                                "image": image,
                                "documents": documents
                            }))
                        onToastShown: (message, bad) => toast.show(message, bad, "", null)
                        onAskDelete: (title, message, id) => shell.ask(title, message, "Hapus", () => documents.remove(id))
                    }
                }
                Component {
                    id: membersTab

                    ProjectMembersTab {
                        detail: project
                        onAddRequested: {
                            userSheet.picker = project.userPicker();
                            userSheet.open();
                        }
                        onMemberMenuOpened: member => {
                            memberSheet.member = member;
                            memberSheet.title = member.title;
                            memberSheet.rows = project.memberMenu(member.userId);
                            memberSheet.open();
                        }
                    }
                }
            }
            ActionSheet {
                id: locationSheet

                objectName: "projectLocationSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "open")
                        shell.openLocation();
                    else if (value === "pick")
                        shell.pickLocation();
                    else if (value === "unlink")
                        shell.ask("Lepas lokasi?", locationLink.unlinkMessage(), "Lepas", () => locationLink.save(""));
                }
            }
            SearchPickerSheet {
                id: locationPicker

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        locationLink.choose(value.id ?? "");
                }
            }
            ActionSheet {
                id: moreSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        project.edit();
                    else if (value === "delete")
                        shell.ask("Hapus proyek?", "Proyek \"" + project.name + "\" beserta papan kanbannya akan dihapus permanen.", "Hapus", () => project.remove());
                }
            }
            SearchPickerSheet {
                id: userSheet

                property var chosen

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined || !value.id)
                        return;
                    userSheet.chosen = value;
                    roleSheet.rows = project.roleRows("member");
                    roleSheet.open();
                }
            }
            ActionSheet {
                id: roleSheet

                parent: Overlay.overlay
                title: "Peran di proyek"
                onFinished: value => {
                    if (value !== undefined)
                        project.addMember(userSheet.chosen, value);
                }
            }
            ActionSheet {
                id: memberSheet

                property var member: ({})

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined)
                        return;
                    const member = memberSheet.member;
                    if (value === "remove")
                        shell.ask("Keluarkan anggota?", member.name + " tidak lagi menjadi anggota proyek ini.", "Keluarkan", () => project.removeMember(member.userId));
                    else
                        project.setRole(member.userId, value.slice(5));
                }
            }
            ActionSheet {
                id: columnSheet

                property var column: ({})
                property int index: 0

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        project.columnForm(columnSheet.column.id);
                    else if (value === "left")
                        project.shiftColumn(columnSheet.index, -1);
                    else if (value === "right")
                        project.shiftColumn(columnSheet.index, 1);
                    else if (value === "delete")
                        shell.ask("Hapus kolom?", "Kolom \"" + columnSheet.column.title + "\" akan dihapus. Kolom yang masih berisi kartu tidak dapat dihapus.", "Hapus", () => project.deleteColumn(columnSheet.column.id));
                }
            }
            TaskSheet {
                id: taskSheet

                parent: Overlay.overlay
                canEdit: project.canEditTask
                canDelete: project.canDeleteTask
                onFinished: value => {
                    if (value === undefined)
                        return;
                    const task = taskSheet.details;
                    if (value === "edit")
                        project.editTask(task.id);
                    else if (value === "delete")
                        shell.ask("Hapus kartu?", "\"" + task.title + "\" akan dihapus.", "Hapus", () => project.deleteTask(task.id));
                    else if (String(value).startsWith("move:"))
                        project.move(task.id, String(value).slice(5), "");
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
