pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Office
import Velto.Widgets

// The checklist card: one row per item with its tick box, remove button and drag handle, then
// the row that adds an item. Edits stay in the editor until the task is saved.
SoftCard {
    id: root

    required property TaskEditorScreenState editor
    readonly property real rowHeight: Theme.sizeTap

    Column {
        width: parent.width

        Item {
            id: items

            width: parent.width
            height: root.editor.checklist.length * root.rowHeight

            Repeater {
                model: root.editor.checklist

                delegate: Rectangle {
                    id: item

                    required property var modelData
                    required property int index

                    objectName: "checkItem_" + item.index
                    x: 0
                    y: handle.drag.active ? item.y : item.index * root.rowHeight
                    z: handle.drag.active ? 1 : 0
                    width: items.width
                    height: root.rowHeight
                    color: handle.drag.active ? VeltoColors.surface2 : Theme.transparent

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spaceXs
                        anchors.rightMargin: Theme.spaceXs
                        spacing: Theme.spaceXs

                        KitCheckRow {
                            objectName: "checkBox_" + item.index
                            checked: item.modelData.done
                            Accessible.name: item.modelData.text
                            onToggled: root.editor.setItemDone(item.index, checked)
                        }
                        Label {
                            Layout.fillWidth: true
                            text: item.modelData.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.bodyMedium.family
                            font.pixelSize: Theme.bodyMedium.pixelSize
                            font.strikeout: item.modelData.done
                            color: item.modelData.done ? VeltoColors.muted : VeltoColors.text
                        }
                        KitToolButton {
                            objectName: "removeItem_" + item.index
                            ToolTip.text: "Hapus item"
                            ToolTip.visible: hovered
                            Accessible.name: ToolTip.text
                            onClicked: root.editor.removeItem(item.index)

                            contentItem: KitIcon {
                                glyph: Theme.iconClose
                                size: Theme.sizeIconSmall
                                tone: VeltoColors.muted
                            }
                        }
                        KitIcon {
                            glyph: "drag_indicator"
                            tone: VeltoColors.faint
                            Accessible.role: Accessible.Button
                            Accessible.name: "Seret untuk mengurutkan"

                            MouseArea {
                                id: handle

                                anchors.fill: parent
                                anchors.margins: -Theme.spaceS
                                cursorShape: Qt.SizeVerCursor // qmllint disable
                                drag.target: item
                                drag.axis: Drag.YAxis
                                drag.minimumY: -root.rowHeight / 2
                                drag.maximumY: items.height - root.rowHeight / 2
                                onReleased: {
                                    // The gap the row's middle was dropped nearest to.
                                    const gap = Math.floor((item.y + root.rowHeight / 2) / root.rowHeight + 0.5);
                                    const to = Math.max(0, Math.min(root.editor.checklist.length, gap));
                                    item.y = item.index * root.rowHeight;
                                    root.editor.moveItem(item.index, to);
                                }
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceXs

            KitIcon {
                Layout.leftMargin: Theme.spaceM
                glyph: Theme.iconAdd
                tone: VeltoColors.muted
            }
            TextField {
                id: newItem

                objectName: "newItem"
                Layout.fillWidth: true
                placeholderText: "Tambah item checklist"
                placeholderTextColor: VeltoColors.faint
                color: VeltoColors.text
                background: null
                onAccepted: {
                    if (root.editor.addItem(newItem.text))
                        newItem.clear();
                }
            }
            TextLinkButton {
                objectName: "addItem"
                text: "Tambah item"
                flat: true
                // A blank item adds nothing: the button waits for text.
                enabled: newItem.text.trim().length > 0
                onClicked: {
                    if (root.editor.addItem(newItem.text))
                        newItem.clear();
                }
            }
        }
    }
}
