pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The project picker sheet: a search over the project names and one row per project; with
// allowAll also "Semua projek". picked carries the chosen id ("" for all projects); dismissing
// picks nothing.
VeltoSheet {
    id: root

    property var projects: []
    property bool allowAll: false
    readonly property var rows: ManageKit.pickerRows(root.projects, search.text)

    signal picked(string id)

    // Opens the sheet over projects.
    function pick(projects: var, allowAll: bool) {
        root.projects = projects;
        root.allowAll = allowAll;
        search.text = "";
        root.open();
    }

    objectName: "projectPicker"
    parent: Overlay.overlay
    // At the desk the search is typed at once, without a click into its field first.
    onOpened: search.forceActiveFocus()
    onFinished: value => {
        if (value !== undefined && value !== null)
            root.picked(String(value));
    }

    ColumnLayout {
        width: root.width
        height: (root.parent ? root.parent.height * 0.75 : 480) - Theme.spaceXxxl
        spacing: Theme.spaceS

        TextField {
            id: search

            objectName: "projectSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            placeholderText: "Cari projek"
            leftPadding: Theme.spaceXxxl
            inputMethodHints: Qt.ImhNoPredictiveText // qmllint disable
            EnterKey.type: Qt.EnterKeySearch // qmllint disable

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
        // "Semua projek" stands above the list: a list view builds its header in a context of
        // its own, which this file's bound components refuse, so as a header it never showed.
        KitItemDelegate {
            id: allRow

            objectName: "projectAll"
            visible: root.allowAll
            Layout.fillWidth: true
            text: "Semua projek"
            // Rows take the keyboard too: Tab from the search reaches them, Return picks.
            focusPolicy: Qt.StrongFocus // qmllint disable
            highlighted: allRow.visualFocus
            onClicked: root.closeWith("")
            contentItem: RowLayout {
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "all_inclusive"
                    tone: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: "Semua projek"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
            }
        }
        ListView {
            id: list

            objectName: "projectRows"
            visible: root.rows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.rows

            delegate: KitItemDelegate {
                id: row

                required property var modelData
                required property int index

                objectName: "projectRow"
                width: list.width
                focusPolicy: Qt.StrongFocus // qmllint disable
                highlighted: row.visualFocus
                onActiveFocusChanged: {
                    if (row.activeFocus)
                        list.positionViewAtIndex(row.index, ListView.Contain);
                }
                text: row.modelData.nama_proyek ?? ""
                onClicked: root.closeWith(String(row.modelData.id_proyek ?? ""))
                contentItem: ColumnLayout {
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: row.text
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.lokasi_proyek ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
        EmptyState {
            objectName: "projectNone"
            visible: !list.visible && !root.allowAll
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: "search_off"
            title: "Projek tidak ditemukan"
            message: "Coba kata kunci lain."
            compact: true
        }
    }
}
