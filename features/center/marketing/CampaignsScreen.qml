import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The campaigns: the board of the team's columns (hold a card to move it, a column's menu to
// rename, recolour, move or delete it) or the filtered list; the export and a new campaign. A
// campaign opens its own page; the screen reloads when it comes back changed.
Item {
    id: root

    required property var route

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

            // Opens a campaign's page; the screen reloads when it closes changed.
            function openCampaign(id: string) {
                if (id.length === 0)
                    return;
                const shown = pages.push(CenterUi.viewFor("CampaignDetailScreen"), {
                    "route": {
                        "gate": "Kampanye",
                        "args": {
                            "id": id
                        }
                    }
                });
                shown.departed.connect(changed => campaigns.detailClosed(changed));
            }

            readonly property var exporting: campaigns.exportRequest

            color: VeltoColors.paper

            CampaignsScreenState {
                id: campaigns

                objectName: "campaignsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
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

                    objectName: "campaignsBar"
                    width: parent.width
                    title: "Kampanye"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    KitToolButton {
                        objectName: "campaignsViewToggle"
                        contentItem: CenterIcon {
                            name: campaigns.board ? "view_list" : "view_kanban"
                        }
                        ToolTip.text: campaigns.board ? "Tampilan daftar" : "Tampilan papan"
                        ToolTip.visible: hovered
                        Accessible.name: campaigns.board ? "Tampilan daftar" : "Tampilan papan"
                        onClicked: campaigns.toggleView()
                    }
                    ExportAction {
                        path: screen.exporting.path
                        formats: screen.exporting.formats
                        baseName: screen.exporting.baseName
                        filter: screen.exporting.filter
                    }
                }
                Item {
                    anchors.top: bar.bottom
                    anchors.topMargin: Theme.spaceXs
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom

                    SkeletonList {
                        visible: campaigns.board && campaigns.boardPhase === "skeleton"
                        width: parent.width
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: campaigns.board && campaigns.boardPhase === "error"
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spaceL
                        failure: campaigns.boardFailure
                        canRetry: true
                        onRetry: campaigns.reload()
                    }
                    DragBoard {
                        objectName: "campaignsBoard"
                        visible: campaigns.board && campaigns.boardPhase === "ready"
                        anchors.fill: parent
                        columns: campaigns.columns
                        movable: campaigns.canEdit
                        columnMenus: campaigns.canManageColumns
                        cardDelegate: CampaignBoardCard {}
                        trailing: campaigns.canManageColumns ? newColumn : null
                        onCardTapped: card => screen.openCampaign(card.id)
                        onMoveRequested: (card, columnId, index) => campaigns.move(card, columnId, index)
                        onColumnMenu: (column, index) => {
                            columnSheet.index = index;
                            columnSheet.title = column.title;
                            columnSheet.rows = campaigns.columnMenu(index);
                            columnSheet.open();
                        }
                        onRefreshRequested: campaigns.refreshBoard()
                    }
                    CampaignList {
                        visible: !campaigns.board
                        anchors.fill: parent
                        campaigns: campaigns
                        onCampaignOpened: id => screen.openCampaign(id)
                    }
                }
                Component {
                    id: newColumn

                    Item {
                        width: 170
                        height: Theme.sizeDropTarget

                        KitButton {
                            objectName: "campaignsNewColumn"
                            anchors.top: parent.top
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Kolom"
                            glyph: "add"
                            onClicked: campaigns.newColumn()
                        }
                    }
                }
                KitButton {
                    objectName: "campaignsFab"
                    visible: campaigns.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Kampanye"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: campaigns.createCampaign()
                }
            }
            ActionSheet {
                id: columnSheet

                property int index: -1

                objectName: "columnSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "delete") {
                        confirm.index = columnSheet.index;
                        confirm.message = columnSheet.title;
                        confirm.open();
                    } else if (value !== undefined) {
                        campaigns.columnAction(columnSheet.index, value);
                    }
                }
            }
            ConfirmDialog {
                id: confirm

                property int index: -1

                parent: Overlay.overlay
                title: "Hapus kolom?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        campaigns.deleteColumn(confirm.index);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
