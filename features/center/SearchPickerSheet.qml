pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The sheet of a search picker: its title with "Kosongkan" when allowed, a search box and the
// rows found; finished carries the picked row ({id, name, subtitle, raw}), undefined when
// dismissed.
VeltoSheet {
    id: root

    property SearchPickerState picker: null

    onAboutToShow: {
        search.clear();
        if (root.picker)
            root.picker.search("");
    }

    Item {
        width: root.width
        height: (root.parent ? root.parent.height : Theme.windowHeight) * 0.75

        RowLayout {
            id: top

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceS

            Label {
                objectName: "pickerTitle"
                Layout.fillWidth: true
                text: root.picker ? root.picker.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            KitTextButton {
                objectName: "pickerClear"
                visible: root.picker !== null && root.picker.allowClear
                flat: true
                text: "Kosongkan"
                font: Theme.textButton
                // Through the picker: the type's name reaches its enums from QML, not its
                // functions.
                onClicked: root.closeWith(root.picker.clearItem())
            }
        }
        SearchBox {
            id: search

            objectName: "pickerSearch"
            anchors.top: top.bottom
            anchors.topMargin: Theme.spaceS
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            hint: "Cari…"
            onChanged: query => {
                if (root.picker)
                    root.picker.search(query);
            }
        }
        Item {
            id: results

            anchors.top: search.bottom
            anchors.topMargin: Theme.spaceM
            anchors.bottom: parent.bottom
            width: parent.width

            CenterErrorView {
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                visible: root.picker !== null && root.picker.phase === SearchPickerState.Failed
                failure: root.picker ? root.picker.failure : ({})
                canRetry: true
                onRetry: {
                    if (root.picker)
                        root.picker.search("");
                }
            }
            SkeletonList {
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                visible: root.picker !== null && root.picker.phase === SearchPickerState.Loading
                rowCount: 5
            }
            EmptyNote {
                objectName: "pickerEmpty"
                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                visible: root.picker !== null && root.picker.phase === SearchPickerState.Empty
                glyph: "search_off"
                title: "Tidak ditemukan"
                message: "Coba kata kunci lain."
            }
            ListView {
                objectName: "pickerList"
                anchors.fill: parent
                visible: root.picker !== null && root.picker.phase === SearchPickerState.Items
                clip: true
                // A count: the row's own properties share the items' names.
                model: root.picker ? root.picker.items.length : 0

                delegate: KitItemDelegate {
                    id: row

                    required property int index
                    // A delegate outlives a shorter list, and the picker its owner lets go (a new
                    // search makes a new one), for a moment: it reads an empty row then.
                    readonly property var modelData: root.picker ? (root.picker.items[row.index] ?? ({})) : ({})

                    objectName: "pickerRow_" + (row.modelData.name ?? "")
                    width: ListView.view.width
                    leftPadding: Theme.spaceXl
                    rightPadding: Theme.spaceXl
                    Accessible.name: row.modelData.name ?? ""
                    onClicked: {
                        if (root.picker)
                            root.closeWith(root.picker.itemAt(row.index));
                    }

                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        AvatarCircle {
                            size: Theme.sizeMark
                            initials: row.modelData.initials ?? ""
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.name ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.text
                                font: Theme.listTitle
                            }
                            Label {
                                visible: (row.modelData.subtitle ?? "").length > 0
                                Layout.fillWidth: true
                                text: row.modelData.subtitle ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
    }
}
