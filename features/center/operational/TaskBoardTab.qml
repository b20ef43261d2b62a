import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The board's trailing slot is made by its list view, which a bound component refuses: it reaches
// the tab by id.
// qmllint disable unqualified

// The project's task board: quick, priority and label filters over the columns; a card is
// dragged after a long press, a column has its menu, and new cards and columns are added here.
Item {
    id: root

    required property ProjectDetailState detail

    signal taskOpened(string id)
    signal columnMenuOpened(var column, int index)

    objectName: "taskBoard"

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.spaceS
        spacing: Theme.spaceS

        FilterChips {
            objectName: "boardQuickChips"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            options: [
                {
                    "value": "mine",
                    "label": "Tugas saya"
                },
                {
                    "value": "overdue",
                    "label": "Terlambat"
                },
                {
                    "value": "week",
                    "label": "7 hari ke depan"
                },
                {
                    "value": "unassigned",
                    "label": "Belum ditugaskan"
                }
            ]
            value: root.detail.quickFilter
            onSelected: value => root.detail.setQuickFilter(value)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceS
            spacing: Theme.spaceS

            FilterChips {
                objectName: "boardPriorityChips"
                Layout.fillWidth: true
                options: root.detail.priorityOptions
                value: root.detail.priorityFilter
                allLabel: "Semua prioritas"
                onSelected: value => root.detail.setPriorityFilter(value)
            }
            KitToolButton {
                objectName: "boardLabelFilter"
                visible: root.detail.labels.length > 0
                ToolTip.text: "Filter label"
                ToolTip.visible: hovered
                Accessible.name: "Filter label"
                onClicked: {
                    const rows = [
                        {
                            "id": "",
                            "label": "Semua label",
                            "selected": root.detail.labelFilter === ""
                        }
                    ];
                    for (const label of root.detail.labels)
                        rows.push({
                            "id": label,
                            "label": label,
                            "selected": root.detail.labelFilter === label
                        });
                    labelSheet.rows = rows;
                    labelSheet.open();
                }

                contentItem: Item {
                    implicitWidth: Theme.sizeIcon
                    implicitHeight: Theme.sizeIcon

                    CenterIcon {
                        anchors.centerIn: parent
                        name: "label"
                    }
                    Rectangle {
                        visible: root.detail.labelFilter.length > 0
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: Theme.sizeDot / 1.5
                        height: width
                        radius: width / 2
                        color: Theme.accent
                    }
                }
            }
        }
        DragBoard {
            id: board

            objectName: "projectBoard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: root.detail.boardColumns
            movable: root.detail.canEditTask
            columnMenus: root.detail.canManageColumns
            addLabel: root.detail.canCreateTask ? "Tambah kartu" : ""
            endZoneHeight: Theme.sizeDropTarget + Theme.spaceXs
            cardDelegate: TaskCard {}
            trailing: root.detail.canManageColumns ? newColumn : root.detail.columnCount === 0 ? emptyBoard : null
            onCardTapped: card => root.taskOpened(card.id)
            onMoveRequested: (card, columnId, index) => root.detail.moveAt(card.id, columnId, index)
            onColumnMenu: (column, index) => root.columnMenuOpened(column, index)
            onRefreshRequested: root.detail.reload()
            onAddRequested: columnId => root.detail.createTask(columnId)
        }
    }
    Component {
        id: newColumn

        Item {
            width: 180
            height: Theme.sizeDropTarget

            KitButton {
                objectName: "boardNewColumn"
                anchors.centerIn: parent
                text: "Kolom baru"
                glyph: "add"
                onClicked: root.detail.columnForm("")
            }
        }
    }
    Component {
        id: emptyBoard

        EmptyNote {
            width: root.width - 24
            title: "Papan masih kosong"
            message: "Belum ada kolom di proyek ini."
        }
    }
    // The floating add button: its icon alone, named by its tooltip.
    RoundIconButton {
        objectName: "boardNewCard"
        visible: root.detail.canCreateTask
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        cornerRadius: Theme.radiusControl
        glyph: "add"
        tooltip: "Kartu baru"
        fill: Theme.accent
        ink: Theme.textOnAccent
        outlineWidth: 0
        onClicked: root.detail.createTask("")
    }
    ActionSheet {
        id: labelSheet

        parent: Overlay.overlay
        title: "Filter label"
        onFinished: value => {
            if (value !== undefined)
                root.detail.setLabelFilter(value);
        }
    }
}
