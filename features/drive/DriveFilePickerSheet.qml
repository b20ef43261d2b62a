import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage's file picker: the user's files searched by name, content and tags; a tap chooses
// one, or several are ticked and confirmed. finished carries the chosen file maps, undefined
// when the sheet was dismissed.
VeltoSheet {
    id: root

    // Opens the sheet: the file maps ticked at first, the header, the mode and the filter (""
    // or "documents").
    function show(initial, title, subtitle, multi, filter) {
        search.text = "";
        picker.open(initial ?? [], title, subtitle, multi, filter ?? "");
        root.open();
    }

    objectName: "driveFilePicker"
    openFraction: 0.85
    onClosed: picker.close()

    DriveFilePickerState {
        id: picker
    }
    SheetHeader {
        id: pickerHeader

        width: root.width
        title: picker.title
        subtitle: picker.headerLine
    }
    TextField {
        id: search

        objectName: "driveFilePickerSearch"
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        placeholderText: "Cari file…"
        placeholderTextColor: VeltoColors.faint
        color: VeltoColors.text
        leftPadding: Theme.sizeIcon + Theme.spaceL
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.name: "Cari file…"
        onTextEdited: picker.setQuery(search.text)
        onAccepted: picker.reload()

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
        height: Math.max(0, root.bodyHeight - pickerHeader.height - search.height)

        SkeletonList {
            anchors.fill: parent
            anchors.margins: Theme.spaceL
            visible: picker.loading
            rowCount: 4
        }
        EmptyState {
            objectName: "driveFilePickerEmpty"
            anchors.centerIn: parent
            width: parent.width
            visible: !picker.loading && picker.rows.length === 0 && picker.error === ""
            compact: true
            glyph: "search_off"
            title: picker.emptyTitle
            message: picker.emptyMessage
        }
        ErrorState {
            anchors.centerIn: parent
            width: Math.min(parent.width, Theme.sizeColumnWidth)
            visible: !picker.loading && picker.error !== ""
            error: picker.error
            canRetry: true
            onRetry: picker.reload()
        }
        ListView {
            objectName: "driveFilePickerList"
            anchors.fill: parent
            visible: !picker.loading && picker.rows.length > 0
            clip: true
            model: picker.rows

            delegate: KitItemDelegate {
                id: row

                required property var modelData

                objectName: "driveFilePickerRow_" + row.modelData.name
                width: ListView.view.width
                leftPadding: Theme.spaceXl
                rightPadding: Theme.spaceL
                Accessible.name: row.modelData.name
                Accessible.checkable: picker.multi
                Accessible.checked: row.modelData.chosen
                // Reached with Tab; Return or Enter picks the row as a click does.
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: event => UiKit.pressFromKeys(row, event)
                Keys.onEnterPressed: event => UiKit.pressFromKeys(row, event)
                onClicked: {
                    if (picker.multi)
                        picker.toggle(row.modelData.id);
                    else
                        root.closeWith(picker.choose(row.modelData.id));
                }

                // The keyboard's place, as the storage sheets' other rows show it.
                Rectangle {
                    anchors.fill: parent
                    visible: row.visualFocus
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    DriveThumb {
                        side: 40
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
                    KitCheckRow {
                        visible: picker.multi
                        checked: row.modelData.chosen
                        Accessible.ignored: true
                        // The row itself takes the keyboard and ticks the file.
                        focusPolicy: Qt.NoFocus
                        onToggled: picker.toggle(row.modelData.id)
                    }
                    KitIcon {
                        visible: !picker.multi
                        glyph: "chevron_right"
                        tone: VeltoColors.faint
                    }
                }
            }
        }
    }
    // The confirmation stays under the list, in sight however short the window.
    footer: Item {
        width: root.width
        implicitHeight: (picker.multi ? buttons.implicitHeight : 0) + Theme.spaceS

        RowLayout {
            id: buttons

            visible: picker.multi
            x: Theme.spaceXl
            width: root.width - 2 * Theme.spaceXl
            spacing: Theme.spaceS

            KitTextButton {
                objectName: "driveFilePickerClear"
                visible: picker.pickedCount > 0
                flat: true
                text: "Kosongkan"
                font: Theme.textButton
                onClicked: picker.clearPicked()
            }
            Item {
                Layout.fillWidth: true
            }
            AccentButton {
                objectName: "driveFilePickerConfirm"
                fullWidth: false
                text: picker.confirmLabel
                onClicked: root.closeWith(picker.picked())
            }
        }
    }
}
