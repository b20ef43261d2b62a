pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// Choosing one picture from the computer's folders (a wallpaper, a group or profile photo).
Popup {
    id: root

    property string folder
    property var entries: []

    signal picked(string path)

    function show() {
        root.openFolder(folders.picturesFolder());
        root.open();
    }
    function openFolder(path: string) {
        root.folder = path;
        root.entries = folders.pictureEntries(path);
    }

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 600, 640)
    height: Math.min(parent ? parent.height - 64 : 560, 560)
    padding: 0

    PictureFolders {
        id: folders
    }

    background: Rectangle {
        color: VeltoColors.surface
        radius: Theme.radiusCard
    }
    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceM
            spacing: Theme.spaceS

            KitToolButton {
                objectName: "pictureFolderUp"
                font.family: Theme.iconFamily
                text: "arrow_upward"
                ToolTip.visible: hovered
                ToolTip.text: "Folder di atasnya"
                Accessible.name: ToolTip.text
                onClicked: root.openFolder(folders.parentFolder(root.folder))
            }
            Label {
                Layout.fillWidth: true
                text: root.folder
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: VeltoColors.muted
                font.pointSize: Theme.chip.pointSize
            }
            KitToolButton {
                font.family: Theme.iconFamily
                text: "close"
                ToolTip.visible: hovered
                ToolTip.text: "Tutup"
                Accessible.name: ToolTip.text
                onClicked: root.close()
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: root.entries.length === 0
            text: "Tidak ada foto di folder ini."
            textFormat: Text.PlainText
            color: VeltoColors.muted
        }
        GridView {
            id: grid

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spaceS
            Layout.rightMargin: Theme.spaceS
            clip: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 120)))
            cellHeight: 128
            model: root.entries
            ScrollBar.vertical: ScrollBar {}

            delegate: KitItemDelegate {
                id: cell

                required property var modelData

                width: grid.cellWidth
                height: grid.cellHeight
                Accessible.name: cell.modelData.name
                onClicked: {
                    if (cell.modelData.folder) {
                        root.openFolder(cell.modelData.path);
                    } else {
                        root.close();
                        root.picked(cell.modelData.path);
                    }
                }

                contentItem: ColumnLayout {
                    spacing: Theme.spaceXs

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        KitIcon {
                            anchors.centerIn: parent
                            visible: cell.modelData.folder
                            glyph: "folder"
                            size: 48
                            tone: VeltoColors.kraft
                        }
                        Image {
                            anchors.fill: parent
                            visible: !cell.modelData.folder
                            source: cell.modelData.folder ? "" : folders.fileUrl(cell.modelData.path)
                            sourceSize.width: 160
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        horizontalAlignment: Text.AlignHCenter
                        color: VeltoColors.text
                        font.pointSize: Theme.caption.pointSize
                    }
                }
            }
        }
    }
}
