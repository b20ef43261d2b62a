import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The projects: searched and filtered by status and priority, exported, created; a project opens
// its detail, and the list follows what changed there when it closes.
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
        title: root.route.gate ?? "Projek"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            function openProject(id) {
                pages.push(CenterUi.viewFor("ProjectDetailScreen"), {
                    "route": {
                        "gate": "Proyek",
                        "args": {
                            "id": id,
                            "tab": 0
                        }
                    }
                });
            }

            color: VeltoColors.paper

            ProjectsState {
                id: projects

                objectName: "projectsState"
                // The page is made here and pushed as an item: a component pushed with
                // properties warns once per binding in Qt 6.4.
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
                onOpenRequested: id => openProject(id)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: listPage
                onDepthChanged: {
                    if (pages.depth === 1)
                        projects.refresh();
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
            Item {
                id: listPage

                BigAppBar {
                    id: bar

                    objectName: "projectsBar"
                    width: parent.width
                    title: "Proyek"
                    canGoBack: true
                    onBack: root.leave()

                    ExportAction {
                        path: "/operational/projects/export"
                        formats: ["pdf", "xlsx"]
                        baseName: "proyek"
                        filter: projects.query
                    }
                }
                CenterListView {
                    id: list

                    objectName: "projectsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: projects.list
                    model: projects.list
                    emptyGlyph: CenterUi.glyph("folder")
                    emptyTitle: "Belum ada proyek"
                    emptyMessage: "Proyek yang Anda ikuti atau kelola tampil di sini."
                    footerRoom: Theme.spaceXxxxl
                    headerContent: Column {
                        spacing: Theme.spaceS

                        SearchBox {
                            objectName: "projectsSearch"
                            width: list.width - 2 * Theme.spaceL
                            hint: "Cari proyek"
                            onChanged: query => projects.setSearch(query)
                        }
                        FilterChips {
                            objectName: "projectStatusChips"
                            width: list.width - 2 * Theme.spaceL
                            options: projects.statusOptions
                            value: projects.status
                            allLabel: "Semua status"
                            onSelected: value => projects.setStatus(value)
                        }
                        FilterChips {
                            objectName: "projectPriorityChips"
                            width: list.width - 2 * Theme.spaceL
                            options: projects.priorityOptions
                            value: projects.priority
                            allLabel: "Semua prioritas"
                            onSelected: value => projects.setPriority(value)
                        }
                    }

                    delegate: Item {
                        id: cell

                        required property var row
                        required property int index

                        width: list.width
                        height: card.implicitHeight + Theme.spaceSM

                        ProjectCard {
                            id: card

                            objectName: "project_" + cell.index
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            card: projects.card(cell.row)
                            onTapped: openProject(String(cell.row.id))
                        }
                    }
                }
                KitButton {
                    objectName: "projectsAdd"
                    visible: projects.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Proyek"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: projects.create()
                }
            }
            ToastHost {
                id: toast
            }
        }
    }
}
