pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The action sheet of one file or folder: its header, the shortcut tiles and the action rows
// that the browser offers for the user's rights; a chosen row comes back as its key.
VeltoSheet {
    id: root

    property var menu: ({})
    property string itemId
    property bool folder: false

    signal chosen(string id, string key)

    function show(m, id) {
        if (!m || !m.header)
            return;
        root.menu = m;
        root.itemId = id;
        root.open();
    }
    function toneOf(name) {
        return name === "bad" ? VeltoColors.bad : name === "warn" ? VeltoColors.warn : name === "ai" || name === "accent" ? VeltoColors.accentAi : VeltoColors.ink3;
    }

    objectName: root.folder ? "driveFolderMenu" : "driveFileMenu"
    maxHeight: root.windowHeight * 0.85
    onFinished: value => {
        if (value !== undefined)
            root.chosen(root.itemId, value);
    }

    SheetHeader {
        width: root.width
        title: root.menu.header ? root.menu.header.title : ""
        subtitle: root.menu.header ? root.menu.header.subtitle : ""

        DriveThumb {
            visible: !root.folder
            side: 46
            source: root.menu.header ? (root.menu.header.thumb ?? "") : ""
            glyph: root.menu.header ? (root.menu.header.glyph ?? "description") : "description"
            tone: root.menu.header && root.menu.header.tone ? root.menu.header.tone : VeltoColors.kraftDark
        }
        KitIcon {
            visible: root.folder
            glyph: root.menu.header && root.menu.header.restricted ? "folder_shared" : "folder"
            size: 40
            tone: VeltoColors.kraft
        }
    }
    // The tiles and rows stand in the sheet's body, which scrolls on a short window.
    RowLayout {
        visible: (root.menu.tiles ?? []).length > 0
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        Repeater {
            model: root.menu.tiles ?? []

            QuickAction {
                required property var modelData

                objectName: "tile_" + modelData.label
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: modelData.glyph
                label: modelData.label
                tone: root.toneOf(modelData.tone)
                onClicked: root.closeWith(modelData.key)
            }
        }
    }
    MenuSeparator {
        visible: (root.menu.tiles ?? []).length > 0
        width: root.width
    }
    Repeater {
        model: root.menu.rows ?? []

        SheetAction {
            required property var modelData

            width: root.width
            glyph: modelData.glyph
            label: modelData.label
            subtitle: modelData.subtitle ?? ""
            tone: root.toneOf(modelData.tone)
            plain: (modelData.tone ?? "") === "" || modelData.tone === "accent"
            onClicked: root.closeWith(modelData.key)
        }
    }
}
