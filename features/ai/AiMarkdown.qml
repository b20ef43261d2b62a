import QtQuick
import Velto.Ai
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every model role used here.
// qmllint disable

// AI text as formatted blocks: headings, paragraphs, lists, quotes, rules, tables and code.
// Links open through the screen's link rule; the copy button of a code block copies its text.
Column {
    id: root

    required property var blocks
    property bool streaming: false
    // Made on first use: a long thread shows many answers, and few are ever right-clicked.
    property KitMenu copyMenu: null
    // The part of the text on screen, in this item's coordinates (a list that scrolls it says
    // where): the blocks further than kViewMargin from it are hidden. The scene graph draws and
    // uploads every shown item's glyphs, whether clipped or not, and each text block holds its
    // laid out document: a long answer held whole costs hundreds of MB that nobody sees. All of
    // it by default.
    property real viewTop: -Infinity
    property real viewBottom: Infinity
    readonly property real kViewMargin: 1000

    signal linkActivated(string link)
    signal copyCode(string code)

    spacing: 0

    // The right button's menu over a text block: copies what is selected, or selects the block.
    function openCopyMenu(edit, x, y) {
        if (!root.copyMenu)
            root.copyMenu = copyMenuComponent.createObject(root);
        const menu = root.copyMenu;
        menu.edit = edit;
        menu.entries = [{
                "action": "copy",
                "glyph": "content_copy",
                "label": "Salin",
                "enabled": edit.selectedText.length > 0
            }, {
                "action": "selectAll",
                "glyph": "select_all",
                "label": "Pilih semua"
            }];
        const at = edit.mapToItem(null, x, y);
        menu.popupAt(at.x, at.y);
    }

    Component {
        id: copyMenuComponent

        KitMenu {
            id: menu

            property TextEdit edit: null

            onFinished: value => {
                if (!menu.edit)
                    return;
                if (value === "copy")
                    menu.edit.copy();
                else if (value === "selectAll")
                    menu.edit.selectAll();
            }
        }
    }

    // The blocks look at the part on screen once both its edges have moved.
    onViewTopChanged: Qt.callLater(root.placeBlocks)
    onViewBottomChanged: Qt.callLater(root.placeBlocks)
    function placeBlocks() {
        for (let i = 0; i < blockRepeater.count; ++i) {
            const block = blockRepeater.itemAt(i);
            if (block)
                block.place();
        }
    }

    // Only the blocks that changed are made again while an answer grows.
    AiStableValues {
        id: blockList

        values: root.blocks
    }
    Repeater {
        id: blockRepeater

        objectName: "aiMarkdownBlocks"
        model: blockList.model

        delegate: Item {
            id: block

            required property var modelData
            required property int index

            // Whether the block is near the part on screen, which shows its view. A text block
            // far from it gives its view up (its text document and glyphs) and keeps the height
            // it had; a table or code block, which builds its parts over several frames, keeps
            // its view, hidden. Kept by hand rather than bound (a long thread makes many
            // blocks), and not looked at again when the block's own height changes: the view
            // it makes or gives up changes that height.
            property bool near: true
            property real madeHeight: 0
            function place() {
                const near = block.y + block.height >= root.viewTop - root.kViewMargin && block.y <= root.viewBottom + root.kViewMargin;
                if (near === block.near)
                    return;
                // The height of the view given up stays the block's.
                if (!near && loader.item)
                    block.madeHeight = loader.implicitHeight;
                block.near = near;
                loader.visible = near;
                loader.active = near || block.modelData.kind === "table" || block.modelData.kind === "code";
            }
            onYChanged: block.place()

            width: root.width
            implicitHeight: (loader.item ? loader.implicitHeight : block.madeHeight) + block.modelData.gap

            Loader {
                id: loader

                width: parent.width
                sourceComponent: {
                    switch (block.modelData.kind) {
                    case "rule":
                        return rule;
                    case "code":
                        return code;
                    case "table":
                        return table;
                    case "quote":
                        return quote;
                    case "bullet":
                    case "numbered":
                    case "task":
                        return item;
                    default:
                        return text;
                    }
                }

                Component {
                    id: text

                    AiMarkdownText {
                        width: loader.width
                        html: block.modelData.html
                        color: VeltoColors.text
                        // A heading stands above the body text by its level: 4.5, 3, then 1.5.
                        font: block.modelData.kind === "heading" ? Theme.sans(14.5 + (block.modelData.level === 1 ? 4.5 : block.modelData.level === 2 ? 3 : 1.5), Font.Bold, 0) : Theme.bodyMedium
                        spacing: block.modelData.kind === "heading" ? 1.3 : 1.5
                        topPadding: block.modelData.kind === "heading" && block.index > 0 && !block.modelData.continues ? Theme.spaceXsS : 0
                        onLinkActivated: link => root.linkActivated(link)
                        onContextMenu: (edit, x, y) => root.openCopyMenu(edit, x, y)
                    }
                }
                Component {
                    id: rule

                    Item {
                        implicitHeight: Theme.spaceML
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.line
                        }
                    }
                }
                Component {
                    id: quote

                    Item {
                        implicitHeight: quoteText.implicitHeight + Theme.spaceM
                        // Only the end side's corners are curved: the ground reaches past the
                        // start edge, where the clip cuts it square.
                        clip: true
                        Rectangle {
                            x: -Theme.radiusTiny
                            width: parent.width + Theme.radiusTiny
                            height: parent.height
                            radius: Theme.radiusTiny
                            color: Qt.alpha(VeltoColors.accentAi, VeltoColors.isDark ? 0.112 : 0.07)
                        }
                        Rectangle {
                            width: 3
                            height: parent.height
                            color: VeltoColors.accentAi
                        }
                        AiMarkdownText {
                            id: quoteText

                            x: Theme.spaceM
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - Theme.spaceL
                            html: block.modelData.html
                            color: VeltoColors.muted
                            font: Theme.bodyMedium
                            onLinkActivated: link => root.linkActivated(link)
                            onContextMenu: (edit, x, y) => root.openCopyMenu(edit, x, y)
                        }
                    }
                }
                Component {
                    id: item

                    Item {
                        implicitHeight: Math.max(itemText.implicitHeight, Theme.sizeIconTiny)
                        Item {
                            id: markerBox

                            x: block.modelData.depth * Theme.spaceL
                            width: block.modelData.kind === "numbered" ? Math.max(18, marker.implicitWidth + Theme.spaceXs) : Theme.spaceLXl
                            height: itemText.implicitHeight

                            Text {
                                id: marker

                                visible: block.modelData.kind === "numbered" && !block.modelData.continues
                                text: block.modelData.marker
                                textFormat: Text.PlainText
                                color: VeltoColors.accentAi
                                font.family: Theme.bodyMedium.family
                                font.pixelSize: Theme.bodyMedium.pixelSize
                                font.weight: Font.Bold
                            }
                            Rectangle {
                                visible: block.modelData.kind === "bullet" && !block.modelData.continues
                                y: Theme.bodyMedium.pixelSize * 0.62
                                width: 5.5
                                height: 5.5
                                radius: width / 2
                                color: block.modelData.depth === 0 ? VeltoColors.accentAi : VeltoColors.faint
                            }
                            KitIcon {
                                visible: block.modelData.kind === "task" && !block.modelData.continues
                                glyph: block.modelData.ticked ? "check_box" : "check_box_outline_blank"
                                size: 17
                                tone: block.modelData.ticked ? VeltoColors.ok : VeltoColors.faint
                            }
                        }
                        AiMarkdownText {
                            id: itemText

                            anchors.left: markerBox.right
                            anchors.right: parent.right
                            html: block.modelData.html
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                            onLinkActivated: link => root.linkActivated(link)
                            onContextMenu: (edit, x, y) => root.openCopyMenu(edit, x, y)
                        }
                    }
                }
                Component {
                    id: table

                    AiMarkdownTable {
                        header: block.modelData.header
                        rows: block.modelData.rows
                        onLinkActivated: link => root.linkActivated(link)
                    }
                }
                Component {
                    id: code

                    AiCodeBlock {
                        code: block.modelData.code
                        language: block.modelData.language
                        continues: block.modelData.continues === true
                        continued: block.modelData.gap === 0
                        onCopy: root.copyCode(block.modelData.wholeCode ?? block.modelData.code)
                    }
                }
            }
        }
    }
    TypingCaret {
        visible: root.streaming
        topPadding: Theme.spaceXxs
    }
}
