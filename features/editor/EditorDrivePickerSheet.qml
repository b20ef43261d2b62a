import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.Widgets

// qmllint disable

// The storage picker of the editors: files of the given extensions from every folder, newest
// first; a tap closes the sheet with that file's map, a dismissal with undefined.
VeltoSheet {
    id: root

    // The list takes the room the sheet's body leaves under the heading and the search.
    readonly property real listHeight: root.bodyHeight - header.height - search.height - Theme.spaceM - Theme.spaceL

    signal toast(string text, bool bad)

    // Opens the sheet for files of these extensions, written without dots.
    function show(extensions) {
        search.text = "";
        picker.open(extensions);
        root.open();
    }

    objectName: "editorDrivePicker"
    openFraction: 0.85
    pullList: list
    onClosed: picker.close()

    EditorDrivePickerState {
        id: picker

        onToast: (text, bad) => root.toast(text, bad)
    }
    Label {
        id: header

        width: root.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceM
        text: "Pilih dari VelDrive"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.titleLarge
        color: VeltoColors.text
        Accessible.role: Accessible.Heading
    }
    TextField {
        id: search

        objectName: "editorDrivePickerSearch"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        placeholderText: picker.hint
        placeholderTextColor: VeltoColors.faint
        color: VeltoColors.text
        leftPadding: Theme.sizeIcon + Theme.spaceL
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.name: picker.hint
        onAccepted: picker.search(search.text)

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.spaceS
            glyph: "search"
            size: Theme.sizeIcon
            tone: VeltoColors.muted
        }
    }
    Item {
        width: root.width
        height: Theme.spaceM
    }
    ListView {
        id: list

        objectName: "editorDrivePickerList"
        width: root.width
        height: Math.max(0, root.listHeight)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: picker.rows

        // The placeholder states stand in a pullable area as tall as the list less 32.
        header: Item {
            width: list.width
            height: picker.rows.length === 0 ? Math.max(0, list.height - Theme.spaceXxxl) : 0
            visible: picker.rows.length === 0

            SkeletonList {
                anchors.fill: parent
                anchors.margins: Theme.spaceL
                visible: picker.loading
                rowCount: 5
            }
            ErrorState {
                objectName: "editorDrivePickerError"
                anchors.centerIn: parent
                width: Math.min(parent.width, Theme.sizeColumnWidth)
                visible: !picker.loading && picker.error !== ""
                error: picker.error
                canRetry: true
                onRetry: picker.reload()
            }
            EmptyState {
                objectName: "editorDrivePickerEmpty"
                anchors.centerIn: parent
                width: parent.width
                visible: !picker.loading && picker.error === ""
                compact: true
                glyph: "search_off"
                title: picker.emptyTitle
                message: picker.emptyMessage
            }
        }
        delegate: KitItemDelegate {
            id: row

            required property var modelData

            objectName: "editorDrivePickerRow_" + row.modelData.name
            width: ListView.view.width
            leftPadding: Theme.spaceXl
            rightPadding: Theme.spaceL
            Accessible.name: row.modelData.name
            onClicked: root.closeWith(picker.choose(row.modelData.id))

            contentItem: RowLayout {
                spacing: Theme.spaceM

                DriveThumb {
                    side: 42
                    source: row.modelData.thumb
                    glyph: row.modelData.glyph
                    tone: row.modelData.tone
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }

        PullToRefresh {
            target: list
            running: picker.loading && picker.rows.length > 0
            onTriggered: picker.reload()
        }
    }
    Item {
        width: root.width
        height: Theme.spaceL
    }
}
