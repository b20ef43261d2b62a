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
    Flickable {
        width: root.width
        height: Math.min(contentHeight, (root.parent ? root.parent.height : 800) * 0.85 - 120)
        contentHeight: body.implicitHeight
        clip: true

        Column {
            id: body

            width: parent.width

            RowLayout {
                visible: (root.menu.tiles ?? []).length > 0
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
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
                width: parent.width
            }
            Repeater {
                model: root.menu.rows ?? []

                SheetAction {
                    required property var modelData

                    width: body.width
                    glyph: modelData.glyph
                    label: modelData.label
                    subtitle: modelData.subtitle ?? ""
                    tone: root.toneOf(modelData.tone)
                    plain: (modelData.tone ?? "") === "" || modelData.tone === "accent"
                    onClicked: root.closeWith(modelData.key)
                }
            }
        }
    }
}
