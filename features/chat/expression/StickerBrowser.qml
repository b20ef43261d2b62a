// Not bound: the empty note makes the action buttons below from its own loader, and a bound
// component cannot be made outside this file.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The sticker page: a strip of tabs (recently sent, favourites, one per pack) over a grid of four
// columns. A tap sends the sticker; a long press or a right click opens the sticker's sheet.
Rectangle {
    id: root

    property ConversationScreenState conv
    // Shown without a conversation (the photo studio's sheet): it loads at once, offers a GIF
    // tab and only hands picks on.
    property bool standalone: false

    // A sticker or GIF was chosen: its payload map.
    signal picked(var payload)

    objectName: "stickerBrowser"
    color: VeltoColors.surface2
    Component.onCompleted: if (root.standalone)
        browser.start()

    StickerBrowserState {
        id: browser

        objectName: "stickerBrowserState"
        conv: root.conv
        showGifs: root.standalone
        onPicked: payload => root.picked(payload)
    }
    StickerActions {
        id: actions
    }
    StickerActionDialogs {
        id: dialogs

        actions: actions
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            spacing: 0

        ListView {
            id: tabStrip

            objectName: "stickerTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            orientation: ListView.Horizontal
            clip: true
            model: browser.tabs

            // A sideways list moves by itself only for sideways wheel steps; at a desk the usual wheel
            // moves it too, while it has more than it shows.
            WheelHandler {
                target: null
                enabled: tabStrip.contentWidth + tabStrip.leftMargin + tabStrip.rightMargin > tabStrip.width
                onWheel: event => {
                    const delta = Math.abs(event.angleDelta.y) >= Math.abs(event.angleDelta.x) ? event.angleDelta.y : event.angleDelta.x;
                    const start = tabStrip.originX - tabStrip.leftMargin;
                    const end = Math.max(start, tabStrip.originX + tabStrip.contentWidth + tabStrip.rightMargin - tabStrip.width);
                    tabStrip.contentX = Math.max(start, Math.min(end, tabStrip.contentX - delta));
                }
            }

            delegate: AbstractButton {
                id: tabButton

                required property var modelData
                readonly property bool selected: browser.current === modelData.id

                objectName: "stickerTab_" + modelData.id
                width: 48
                height: 52
                Accessible.role: Accessible.Button
                Accessible.name: modelData.tooltip
                Accessible.selected: selected
                ToolTip.visible: hovered
                ToolTip.text: modelData.tooltip
                onClicked: browser.select(modelData.id)

                background: Rectangle {
                    color: tabButton.selected ? VeltoColors.paper2 : Theme.transparent

                    Behavior on color {
                        ColorAnimation {
                            duration: Theme.motionFast
                        }
                    }

                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 2.5
                        visible: tabButton.selected
                        color: VeltoColors.accentChat
                    }
                }
                contentItem: Item {
                    StickerImage {
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        visible: (tabButton.modelData.tray ?? "") !== ""
                        url: tabButton.modelData.tray ?? ""
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: (tabButton.modelData.tray ?? "") === ""
                        text: tabButton.modelData.glyph
                        textFormat: Text.PlainText
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        color: tabButton.selected ? VeltoColors.text : VeltoColors.muted
                    }
                }
            }
        }
            Rectangle {
                implicitWidth: 1
                implicitHeight: 28
                color: VeltoColors.line
            }
            RoundIconButton {
                objectName: "stickerAdd"
                Layout.leftMargin: Theme.spaceXs
                Layout.rightMargin: Theme.spaceXs
                glyph: "add"
                fill: Theme.transparent
                tooltip: "Tambah stiker"
                onClicked: addMenu.open()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: VeltoColors.line
        }
        // The open pack: its name, publisher and size.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            visible: browser.pack.name !== undefined
            spacing: Theme.spaceS

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: browser.pack.name ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: browser.pack.detail ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
            Pill {
                visible: browser.pack.shared === true
                text: "VELTO"
                tone: UiKit.Kraft
            }
            RoundIconButton {
                visible: browser.pack.editable === true
                glyph: "add_photo_alternate"
                fill: Theme.transparent
                tooltip: "Tambah stiker"
                onClicked: dialogs.askStudio(browser.current.substring(5))
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Before the first library: sixteen placeholders in four columns.
            Grid {
                anchors.fill: parent
                anchors.margins: Theme.spaceS
                visible: browser.loading && !browser.hasLibrary
                columns: 4
                spacing: 10
                Accessible.name: "Memuat stiker"

                Repeater {
                    model: 16

                    Skeleton {
                        width: (parent.width - 30) / 4
                        height: width
                        cornerRadius: 14
                    }
                }
            }
            ErrorState {
                anchors.centerIn: parent
                width: parent.width
                visible: !browser.hasLibrary && !browser.loading && browser.error !== ""
                error: browser.error
                compact: true
                defaultTitle: "Gagal memuat stiker"
                canRetry: true
                onRetry: browser.refresh()
            }
            EmptyNote {
                id: emptyNote

                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceM, 420)
                visible: browser.empty.title !== undefined
                glyph: browser.empty.glyph ?? ""
                title: browser.empty.title ?? ""
                message: browser.empty.message ?? ""
                actionControl: browser.empty.actions === "welcome" ? welcomeActions : browser.empty.actions === "studio" ? studioAction : null
            }
            Component {
                id: welcomeActions

                // Side by side while both fit the note, else one above the other.
                Grid {
                    columns: makeButton.implicitWidth + importButton.implicitWidth + spacing <= emptyNote.width - 2 * Theme.spaceXl ? 2 : 1
                    spacing: Theme.spaceS
                    horizontalItemAlignment: Grid.AlignHCenter

                    KitButton {
                        id: makeButton

                        objectName: "stickerWelcomeMake"
                        glyph: "auto_awesome"
                        text: "Buat stiker"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: dialogs.askStudio("")
                    }
                    KitButton {
                        id: importButton

                        objectName: "stickerWelcomeImport"
                        glyph: "download"
                        text: "Impor dari WhatsApp"
                        onClicked: actions.importStickers()
                    }
                }
            }
            Component {
                id: studioAction

                KitButton {
                    glyph: "auto_awesome"
                    text: "Buat stiker"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: dialogs.askStudio(browser.current.substring(5))
                }
            }
            Loader {
                anchors.fill: parent
                active: browser.current === "gif"
                visible: active

                sourceComponent: GifPane {
                    standalone: true
                    onPicked: payload => root.picked(payload)
                }
            }
            GridView {
                id: grid

                objectName: "stickerGrid"
                anchors.fill: parent
                anchors.margins: Theme.spaceS
                visible: browser.hasLibrary && browser.current !== "gif"
                clip: true
                cellWidth: width / 4
                cellHeight: cellWidth
                model: browser.items
                // Always pullable, short grids too: pulled past the top, the library is fetched
                // again.
                boundsBehavior: Flickable.DragOverBounds
                flickableDirection: Flickable.VerticalFlick
                interactive: true
                delegate: AbstractButton {
                    id: tile

                    required property var modelData
                    required property int index

                    width: grid.cellWidth
                    height: grid.cellHeight
                    padding: 3
                    Accessible.name: modelData.label
                    Accessible.description: "Ketuk untuk mengirim, tekan lama untuk opsi"
                    onClicked: browser.send(index)
                    onPressAndHold: itemMenu.openFor(index)

                    background: Rectangle {
                        radius: Theme.radiusSmall
                        color: tile.hovered ? VeltoColors.paper2 : Theme.transparent
                    }
                    contentItem: StickerImage {
                        url: tile.modelData.picture
                        animated: tile.modelData.animated === true
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: itemMenu.openFor(tile.index)
                    }
                }
            }
            PullToRefresh {
                target: grid
                visible: grid.visible && (running || pulled > 0)
                running: browser.refreshing
                onTriggered: browser.refresh()
            }
        }
    }
    // What can be done with one sticker, as a bottom sheet over the whole program: the sticker
    // itself, then sending, the favourite mark and, for the user's own packs, deleting. The
    // chosen action runs once the sheet has closed.
    VeltoSheet {
        id: itemMenu

        property int index: -1
        property var item: ({})

        function openFor(i: int) {
            itemMenu.index = i;
            itemMenu.item = browser.items[i];
            itemMenu.open();
        }

        objectName: "stickerItemSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "send")
                browser.send(itemMenu.index);
            else if (value === "fav")
                browser.toggleFavourite(itemMenu.index);
            else if (value === "delete")
                deleteDialog.open();
        }

        Column {
            width: itemMenu.width
            topPadding: Theme.spaceXs
            bottomPadding: Theme.spaceS
            spacing: Theme.spaceXs

            StickerImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                url: itemMenu.item.picture ?? ""
                Accessible.role: Accessible.Graphic
                Accessible.name: itemMenu.item.label ?? "Stiker"
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: (itemMenu.item.emojis ?? "") !== ""
                text: itemMenu.item.emojis ?? ""
                textFormat: Text.PlainText
                font.family: Theme.emojiFamily
                font.pointSize: Theme.appBarTitle.pointSize * 1.2
            }
        }
        MenuRow {
            objectName: "stickerSend"
            width: itemMenu.width
            glyph: Theme.iconSend
            title: "Kirim"
            tappable: true
            onActivated: itemMenu.closeWith("send")
        }
        MenuRow {
            objectName: "stickerFavourite"
            width: itemMenu.width
            glyph: itemMenu.item.favourite ? "star" : "star_border"
            tone: itemMenu.item.favourite ? VeltoColors.warn : VeltoColors.text
            title: itemMenu.item.favourite ? "Hapus dari favorit" : "Tambah ke favorit"
            tappable: true
            onActivated: itemMenu.closeWith("fav")
        }
        MenuRow {
            objectName: "stickerDelete"
            width: itemMenu.width
            visible: itemMenu.item.deletable === true
            glyph: "delete"
            tone: VeltoColors.bad
            title: "Hapus stiker"
            tappable: true
            last: true
            onActivated: itemMenu.closeWith("delete")
        }
        Item {
            width: itemMenu.width
            height: Theme.spaceS
        }
    }
    // More stickers: one made from a photo, an archive import, and the manager.
    VeltoSheet {
        id: addMenu

        objectName: "stickerAddMenu"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "studio")
                dialogs.askStudio("");
            else if (value === "import")
                actions.importStickers();
            else if (value === "manage")
                actions.openManager();
        }

        MenuRow {
            width: addMenu.width
            glyph: "auto_awesome"
            tone: VeltoColors.accentChat
            title: "Buat stiker"
            subtitle: "Dari foto, latar bisa dihapus otomatis"
            tappable: true
            onActivated: addMenu.closeWith("studio")
        }
        MenuRow {
            width: addMenu.width
            glyph: "download"
            title: "Impor dari WhatsApp"
            subtitle: "Unggah berkas .webp / .wastickers"
            tappable: true
            onActivated: addMenu.closeWith("import")
        }
        MenuRow {
            objectName: "stickerManage"
            width: addMenu.width
            glyph: "tune"
            title: "Kelola stiker"
            tappable: true
            last: true
            onActivated: addMenu.closeWith("manage")
        }
        Item {
            width: addMenu.width
            height: Theme.spaceS
        }
    }
    ConfirmDialog {
        id: deleteDialog

        objectName: "stickerDeleteDialog"
        parent: Overlay.overlay
        title: "Hapus stiker?"
        message: "Stiker ini akan dihapus dari paket \"" + (itemMenu.item.packName ?? "") + "\"."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                browser.deleteSticker(itemMenu.index);
        }
    }
}
