pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The folder picker: the top level of the scope and its folders as a tree opened down to the
// current folder, or, with a query, the folders whose name holds it. A choice answers the
// folder's id, "/" for the top level.
VeltoSheet {
    id: root

    property string rootLabel
    property string heading

    function show(folders, label, title, currentId) {
        tree.folders = folders;
        tree.currentId = currentId;
        tree.query = "";
        search.text = "";
        root.rootLabel = label;
        root.heading = title;
        root.open();
    }

    objectName: "folderTreeSheet"
    openFraction: 0.8

    FolderTreeState {
        id: tree
    }
    SheetHeader {
        id: treeHeader

        width: root.width
        title: root.heading
        subtitle: tree.countLabel
    }
    TextField {
        id: search

        objectName: "folderTreeSearch"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        placeholderText: "Cari folder…"
        placeholderTextColor: VeltoColors.faint
        color: VeltoColors.text
        leftPadding: Theme.sizeIcon + Theme.spaceL
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        Accessible.name: "Cari folder…"
        onTextEdited: tree.query = search.text

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.spaceS
            glyph: "search"
            tone: VeltoColors.muted
        }
    }
    SheetAction {
        id: topLevel

        visible: !tree.searching
        width: root.width
        glyph: "home"
        label: root.rootLabel
        tone: tree.rootCurrent ? Theme.accent : VeltoColors.ink3
        highlighted: tree.rootCurrent
        Accessible.selected: tree.rootCurrent
        onClicked: root.closeWith("/")
    }
    Label {
        id: emptyNote

        visible: tree.emptyText !== ""
        width: root.width
        topPadding: Theme.spaceXl
        horizontalAlignment: Text.AlignHCenter
        text: tree.emptyText
        textFormat: Text.PlainText
        color: VeltoColors.muted
    }
    ListView {
        id: list

        objectName: "folderTreeList"
        width: root.width
        // The room the sheet's body leaves under the heading, the search, the top level and
        // the empty note (items out of sight take none).
        height: Math.max(0, root.bodyHeight - treeHeader.height - search.height - (topLevel.visible ? topLevel.height : 0) - (emptyNote.visible ? emptyNote.height : 0))
        clip: true
        model: tree.rows

        delegate: KitItemDelegate {
            id: row

            required property var modelData

            objectName: "treeRow_" + row.modelData.name
            width: list.width
            leftPadding: row.modelData.depth * 18 + 4 + Theme.spaceL
            rightPadding: Theme.spaceL
            highlighted: row.modelData.current
            Accessible.name: row.modelData.name
            Accessible.selected: row.modelData.current
            // Reached with Tab; Return or Enter chooses the folder as a click does.
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: event => UiKit.pressFromKeys(row, event)
            Keys.onEnterPressed: event => UiKit.pressFromKeys(row, event)
            onClicked: root.closeWith(row.modelData.id)

            // The keyboard's place, as the storage sheets' other rows show it.
            Rectangle {
                anchors.fill: parent
                visible: row.visualFocus
                color: Theme.transparent
                border.width: Theme.sizeFocusRing
                border.color: Theme.focusRing
            }

            contentItem: RowLayout {
                spacing: Theme.spaceS

                KitToolButton {
                    Layout.preferredWidth: 32
                    opacity: row.modelData.hasKids ? 1 : 0
                    enabled: row.modelData.hasKids
                    Accessible.name: row.modelData.open ? "Tutup subfolder" : "Buka subfolder"
                    ToolTip.visible: hovered
                    ToolTip.text: row.modelData.open ? "Tutup subfolder" : "Buka subfolder"
                    onClicked: tree.toggle(row.modelData.id)

                    contentItem: KitIcon {
                        glyph: "chevron_right"
                        rotation: row.modelData.open ? 90 : 0
                        Behavior on rotation {
                            NumberAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                }
                KitIcon {
                    glyph: row.modelData.restricted ? "folder_shared" : "folder"
                    tone: VeltoColors.kraft
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.listTitle.family
                        font.pointSize: Theme.listTitle.pointSize
                        font.weight: row.modelData.current ? Font.Bold : Font.DemiBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: row.modelData.subtitle !== ""
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                Label {
                    text: row.modelData.count
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    Accessible.name: row.modelData.count + " file"
                }
            }
        }
    }
}
