import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// Media of the storage to add to an album: those already in it are veiled, the rest are ticked;
// "Tambah" answers the ids in the order picked.
Rectangle {
    id: root

    signal picked(var ids)

    // Opens the page for an album holding existing.
    function show(existing) {
        picker.start(existing);
        root.visible = true;
        root.forceActiveFocus();
    }

    objectName: "driveMediaPicker"
    visible: false
    color: VeltoColors.paper
    Keys.onEscapePressed: root.visible = false

    DriveMediaPickerState {
        id: picker

        objectName: "driveMediaPickerState"
    }
    MouseArea {
        anchors.fill: parent
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: picker.title
        canGoBack: true
        onBack: root.visible = false

        TextLinkButton {
            objectName: "driveMediaPickerAdd"
            text: "Tambah"
            enabled: picker.canAdd
            onClicked: {
                root.visible = false;
                root.picked(picker.selected);
            }
        }
    }
    Grid {
        visible: picker.loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 3
        columns: 4
        spacing: 3
        Accessible.name: "Memuat"

        Repeater {
            model: picker.loading ? 24 : 0

            Skeleton {
                width: (root.width - 15) / 4
                height: width
            }
        }
    }
    GridView {
        id: grid

        objectName: "driveMediaPickerGrid"
        visible: !picker.loading && picker.items.length > 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 3
        clip: true
        cellWidth: width / 4
        cellHeight: cellWidth
        model: root.visible ? picker.items.length + (picker.moreAvailable ? 1 : 0) : 0
        ScrollBar.vertical: ScrollBar {
        }

        delegate: Item {
            id: cell

            required property int index
            readonly property var item: cell.index < picker.items.length ? picker.items[cell.index] : null
            readonly property bool chosen: cell.item !== null && picker.selected.indexOf(cell.item.id) >= 0

            width: grid.cellWidth
            height: grid.cellHeight

            BusyIndicator {
                visible: cell.item === null
                anchors.centerIn: parent
                width: Theme.sizeSpinnerSmall
                height: Theme.sizeSpinnerSmall
                running: visible
                Component.onCompleted: {
                    if (cell.item === null)
                        picker.load();
                }
            }
            AbstractButton {
                id: pick

                visible: cell.item !== null
                objectName: cell.item ? "driveMediaPick_" + cell.item.id : ""
                anchors.fill: parent
                anchors.margins: 1.5
                enabled: cell.item !== null && !cell.item.inAlbum
                Accessible.role: cell.item && cell.item.inAlbum ? Accessible.StaticText : Accessible.CheckBox
                Accessible.name: cell.item ? cell.item.label : ""
                Accessible.checked: cell.chosen
                onClicked: picker.toggle(cell.item.id)

                background: Rectangle {
                    color: VeltoColors.paper2
                    border.width: pick.visualFocus ? Theme.sizeFocusRing : 0
                    border.color: Theme.focusRing
                }
                contentItem: Item {
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: cell.chosen ? 8 : 0
                        radius: cell.chosen ? 10 : 0
                        clip: true
                        color: VeltoColors.paper2

                        Behavior on anchors.margins  {
                            NumberAnimation {
                                duration: Theme.motionFast
                            }
                        }
                        Image {
                            anchors.fill: parent
                            source: cell.item ? cell.item.thumb : ""
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: Math.max(32, Math.round(grid.cellWidth * Screen.devicePixelRatio))
                            asynchronous: true
                        }
                    }
                    KitIcon {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: Theme.spaceXs
                        visible: cell.item !== null && cell.item.video
                        glyph: "videocam"
                        size: 16
                        tone: Theme.cropInk
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: cell.item !== null && cell.item.inAlbum
                        color: Theme.cropScrim

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "check"
                            tone: Theme.cropInk
                        }
                    }
                    Rectangle {
                        visible: cell.item !== null && !cell.item.inAlbum
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: Theme.spaceXs
                        width: 22
                        height: 22
                        radius: width / 2
                        color: cell.chosen ? Theme.accent : Theme.transparent
                        border.width: cell.chosen ? 0 : 2
                        border.color: Theme.cropInk

                        KitIcon {
                            anchors.centerIn: parent
                            visible: cell.chosen
                            glyph: "check"
                            size: 16
                            tone: Theme.cropInk
                        }
                    }
                }
            }
        }
    }
    EmptyState {
        visible: !picker.loading && picker.items.length === 0 && picker.error === ""
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        glyph: "photo_library"
        title: "Belum ada foto/video"
        message: "Unggah foto atau video ke VelDrive terlebih dahulu."
    }
    ErrorState {
        visible: !picker.loading && picker.items.length === 0 && picker.error !== ""
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        error: picker.error
        canRetry: true
        onRetry: picker.retry()
    }
}
