pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// What can be done with one message, as a bottom sheet (a long press) or a menu at the pointer
// (a right click): the quick reactions with a way to any emoji, then the entries the state
// offers; an entry that can no longer be used is shown greyed and does nothing. The chosen action runs once the sheet has closed.
Item {
    id: root

    required property ConversationScreenState conv

    property string messageId
    property var entries: []
    property bool reactions: false

    // Where a right click asked for the menu (scene coordinates); null: a long press, which
    // opens the bottom sheet.
    property var pointer: null

    function openFor(id: string, withReactions: bool) {
        root.messageId = id;
        root.entries = root.conv.menuFor(id);
        root.reactions = withReactions;
        if (root.pointer !== null)
            pointerMenu.popupAt(root.pointer.x, root.pointer.y);
        else
            sheet.open();
    }
    // A right click on message id at the scene point at: the menu opens there.
    function askAt(id: string, at: point) {
        root.pointer = at;
        root.conv.openMenu(id);
        root.pointer = null;
    }
    function chosen(value: var) {
        if (value === "react:+") {
            if (emojiPicker.status === Loader.Null)
                emojiPicker.setSource("expression/EmojiPicker.qml", {
                    user: root.conv.myId
                });
            emojiPicker.item.reset();
            emojiSheet.open();
        } else if (value !== undefined)
            root.conv.menuAction(root.messageId, value);
    }

    KitMenu {
        id: pointerMenu

        objectName: "messagePointerMenu"
        entries: root.entries
        onFinished: value => root.chosen(value)

        Row {
            objectName: "pointerReactions"
            visible: root.reactions
            height: visible ? implicitHeight : 0

            Repeater {
                model: root.conv.quickReactions

                KitToolButton {
                    required property string modelData

                    implicitWidth: 44
                    text: modelData
                    font: Theme.emoji(26)
                    Accessible.name: "Reaksi " + modelData
                    onClicked: pointerMenu.closeWith("react:" + modelData)
                }
            }
            KitToolButton {
                objectName: "pointerMoreReactions"
                implicitWidth: 44
                text: "add_circle"
                font.family: Theme.iconFamily
                font.pointSize: Theme.sizeIcon * 0.75
                ToolTip.visible: hovered
                ToolTip.text: "Reaksi lainnya"
                Accessible.name: "Reaksi lainnya"
                onClicked: pointerMenu.closeWith("react:+")
            }
        }
    }

    VeltoSheet {
        id: sheet

        objectName: "messageMenu"
        parent: Overlay.overlay
        onFinished: value => root.chosen(value)

        RowLayout {
            objectName: "quickReactions"
            visible: root.reactions
            width: sheet.width
            spacing: 0

            Repeater {
                model: root.conv.quickReactions

                KitToolButton {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    font: Theme.emoji(26)
                    Accessible.name: "Reaksi " + modelData
                    onClicked: sheet.closeWith("react:" + modelData)
                }
            }
            KitToolButton {
                objectName: "moreReactions"
                Layout.fillWidth: true
                font.family: Theme.iconFamily
                text: "add_circle"
                ToolTip.visible: hovered
                ToolTip.text: "Reaksi lainnya"
                Accessible.name: "Reaksi lainnya"
                onClicked: sheet.closeWith("react:+")
            }
        }
        Repeater {
            model: root.entries

            MenuRow {
                required property var modelData

                width: sheet.width
                glyph: modelData.glyph
                title: modelData.label
                tone: modelData.danger ? VeltoColors.bad : VeltoColors.text
                opacity: modelData.enabled ? 1 : 0.45
                tappable: modelData.enabled
                onActivated: sheet.closeWith(modelData.action)
            }
        }
    }
    // Any emoji, for a reaction beyond the quick six.
    VeltoSheet {
        id: emojiSheet

        objectName: "emojiPicker"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.conv.menuAction(root.messageId, "react:" + value);
        }

        // Built the first time any emoji is asked for, then kept: most menus never open it.
        Loader {
            id: emojiPicker

            width: emojiSheet.width
            // With the handle, the sheet stands about 300 high.
            height: 280
            onLoaded: item.picked.connect(emoji => emojiSheet.closeWith(emoji))
        }
    }
}
