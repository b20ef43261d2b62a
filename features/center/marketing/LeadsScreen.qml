import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The leads: the pipeline board (hold a card to move it to another stage) or the filtered list,
// under the summary strip; the CSV import, the export and a new lead. A lead opens its own page;
// the screen reloads when it comes back changed.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Leads"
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

            // Opens a lead's page; the screen reloads when it closes changed.
            function openLead(id: string) {
                if (id.length === 0)
                    return;
                const shown = pages.push(CenterUi.viewFor("LeadDetailScreen"), {
                        "route": {
                            "gate": "Lead",
                            "args": {
                                "id": id
                            }
                        }
                    });
                shown.departed.connect(changed => pipeline.detailClosed(changed));
            }

            // The export's request, read through a plain value.
            readonly property var exporting: pipeline.exportRequest

            color: VeltoColors.paper

            LeadsScreenState {
                id: pipeline

                objectName: "leadsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
                onImported: result => {
                    importDialog.outcome = result;
                    importDialog.open();
                }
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

                    objectName: "leadsBar"
                    width: parent.width
                    title: "Leads"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    KitToolButton {
                        objectName: "leadsViewToggle"
                        contentItem: CenterIcon {
                            name: pipeline.board ? "view_list" : "view_kanban"
                        }
                        ToolTip.text: pipeline.board ? "Daftar" : "Pipeline"
                        ToolTip.visible: hovered
                        Accessible.name: pipeline.board ? "Daftar" : "Pipeline"
                        onClicked: pipeline.toggleView()
                    }
                    ExportAction {
                        objectName: "leadsExport"
                        path: screen.exporting.path
                        formats: screen.exporting.formats
                        baseName: screen.exporting.baseName
                        filter: screen.exporting.filter
                    }
                    KitToolButton {
                        objectName: "leadsImport"
                        visible: pipeline.canImport
                        enabled: !pipeline.importing
                        contentItem: CenterIcon {
                            name: "upload_file"
                        }
                        ToolTip.text: "Impor CSV"
                        ToolTip.visible: hovered
                        Accessible.name: "Impor CSV"
                        onClicked: pipeline.importCsv()
                    }
                }
                LeadSummaryStrip {
                    id: strip

                    objectName: "leadsSummary"
                    anchors.top: bar.bottom
                    anchors.topMargin: Theme.spaceXs
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    figures: pipeline.summary
                }
                Item {
                    id: body

                    anchors.top: strip.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom

                    SkeletonList {
                        visible: pipeline.board && pipeline.boardPhase === "skeleton"
                        width: parent.width
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: pipeline.board && pipeline.boardPhase === "error"
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spaceL
                        failure: pipeline.boardFailure
                        canRetry: true
                        onRetry: pipeline.reload()
                    }
                    DragBoard {
                        objectName: "leadsBoard"
                        visible: pipeline.board && pipeline.boardPhase === "ready"
                        anchors.fill: parent
                        columns: pipeline.columns
                        movable: pipeline.canEdit
                        cardDelegate: LeadBoardCard {
                        }
                        onCardTapped: card => screen.openLead(card.id)
                        onMoveRequested: (card, columnId, index) => pipeline.move(card, columnId)
                        onRefreshRequested: pipeline.refreshBoard()
                    }
                    LeadList {
                        visible: !pipeline.board
                        anchors.fill: parent
                        leads: pipeline
                        onLeadOpened: id => screen.openLead(id)
                    }
                }
                KitButton {
                    objectName: "leadsFab"
                    visible: pipeline.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Lead"
                    glyph: "person_add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: pipeline.createLead()
                }
            }
            ImportResultDialog {
                id: importDialog

                parent: Overlay.overlay
                onClosed: pipeline.reload()
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
