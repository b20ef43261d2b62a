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

    // The blocks, as a list or (from a list of messages, so that a long answer is not copied
    // into the view each time it grows) as groups.
    property var blocks: []
    property var groups: null
    property bool streaming: false
    // Made on first use: a long thread shows many answers, and few are ever right-clicked.
    property KitMenu copyMenu: null
    // The part of the text on screen, in this item's coordinates (a list that scrolls it says
    // where): the groups of blocks further than kViewMargin from it are not made, and stand at
    // the height they had or, never made, a guessed one. The scene graph draws and uploads every
    // shown item's glyphs, whether clipped or not, and each text block holds its laid out
    // document: a long answer held whole costs hundreds of MB that nobody sees, and making its
    // thousands of blocks holds the window for seconds. All of it by default.
    property real viewTop: -Infinity
    property real viewBottom: Infinity
    // The text stands in a list that gives the part on screen once it has placed the text:
    // until then only the first group is made, not all of them.
    property bool inList: false
    // Outside a list every group is made, the first ones at once and the others a few a frame:
    // a whole long answer would otherwise make all of its blocks before the window can draw.
    property int readyGroups: 2
    readonly property real kViewMargin: 1000
    readonly property var shown: root.groups ?? ownGroups.model
    // The guess of a group never made: lines of body text of about half the font's size a
    // letter.
    readonly property real lineStep: Theme.bodyMedium.pixelSize * 1.5
    readonly property real perLine: Math.max(1, Math.floor(root.width / (Theme.bodyMedium.pixelSize * 0.5)))

    signal linkActivated(string link)
    signal copyCode(string code)
    // A group above the part on screen changed its height by delta (made for the first time, or
    // laid out at a new width): a list that scrolls the text moves by as much, so that what is on
    // screen stays where it is.
    signal shiftedAbove(real delta)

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

    // The groups look at the part on screen once both its edges have moved. A timer of the view's
    // own, not Qt.callLater: a call left pending when the view goes (a page closed) would run in
    // its gone context.
    onViewTopChanged: placeLater.restart()
    onViewBottomChanged: placeLater.restart()
    Timer {
        id: placeLater

        interval: 0
        onTriggered: root.placeGroups()
    }
    function placeGroups() {
        for (let i = 0; i < groupRepeater.count; ++i) {
            const group = groupRepeater.itemAt(i);
            if (group)
                ++group.placeAsked;
        }
    }

    AiBlockGroupValues {
        id: ownGroups

        values: root.groups ? [] : root.blocks
    }
    Timer {
        interval: 16
        repeat: true
        running: !root.inList && root.readyGroups < groupRepeater.count
        onTriggered: {
            root.readyGroups += 2;
            root.placeGroups();
        }
    }
    Column {
        id: groupColumn

        // How many blocks the text has (the groups' count is the repeater's).
        readonly property int count: root.shown ? root.shown.blockCount : 0

        objectName: "aiMarkdownBlocks"
        width: root.width
        onPositioningComplete: placeLater.restart()

        Repeater {
            id: groupRepeater

            model: root.shown

            delegate: Item {
                id: group

                required property var blocks
                required property int first
                required property int gaps
                required property int index

                // Whether the group is near the part on screen, which makes its blocks. Kept by
                // hand rather than bound (a long answer makes hundreds of groups), and not looked
                // at again when the group's own height changes: the blocks it makes or gives up
                // change that height.
                property bool near: false
                // The height it had when its blocks were last made; -1 before.
                property real known: -1
                // (Read again when the group's blocks change.)
                readonly property real guess: group.blocks.length >= 0 ? root.shown.guessLines(group.index, root.perLine) * root.lineStep + group.gaps : 0
                // Its height when last seen, and whether the column has placed it since it was
                // made: before, it stands at the top whatever its place.
                property real lastHeight: 0
                property bool placed: false
                function nearAt(top) {
                    if (root.inList && !isFinite(root.viewTop))
                        return group.index === 0;
                    if (!root.inList && group.index >= root.readyGroups)
                        return false;
                    return top + group.height >= root.viewTop - root.kViewMargin && top <= root.viewBottom + root.kViewMargin;
                }
                // Asked to look again by a change of this count rather than by a call: a group whose
                // answer was replaced (a conversation opened again) can still be listed for a
                // moment while it goes, and a call into it then fails, where its handler is
                // simply not run.
                property int placeAsked: 0
                onPlaceAskedChanged: group.place()
                function place() {
                    group.placed = true;
                    const near = group.nearAt(group.y);
                    if (near === group.near)
                        return;
                    if (!near && blockColumn.item)
                        group.known = blockColumn.item.implicitHeight;
                    group.near = near;
                }
                // Before the column places it, a group stands where the one before it ends (a
                // group made at the same time not yet placed either).
                property real madeAt: 0
                Component.onCompleted: {
                    const before = group.index > 0 ? groupRepeater.itemAt(group.index - 1) : null;
                    group.madeAt = before ? (before.placed ? before.y : before.madeAt) + before.height : 0;
                    group.near = group.nearAt(group.madeAt);
                    group.lastHeight = group.height;
                }
                onHeightChanged: {
                    const delta = group.height - group.lastHeight;
                    const above = group.placed && group.y + group.lastHeight <= root.viewTop;
                    group.lastHeight = group.height;
                    if (above && delta !== 0)
                        root.shiftedAbove(delta);
                }

                width: root.width
                height: blockColumn.item ? blockColumn.item.implicitHeight : (group.known >= 0 ? group.known : group.guess)

                Loader {
                    id: blockColumn

                    width: parent.width
                    active: group.near
                    sourceComponent: Column {
                        width: blockColumn.width

                        // Only the blocks that changed are made again while an answer grows.
                        AiStableValues {
                            id: blockList

                            values: group.blocks
                        }
                        Repeater {
                            model: blockList.model

                            delegate: Item {
                                id: block

                                required property var modelData
                                required property int index

                                width: blockColumn.width
                                implicitHeight: loader.implicitHeight + block.modelData.gap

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
                                            topPadding: block.modelData.kind === "heading" && group.first + block.index > 0 && !block.modelData.continues ? Theme.spaceXsS : 0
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

                                                // Nested deeper than the answer is wide, an item stops moving right
                                                // at half of the width, so that its words stay in view.
                                                x: Math.min(block.modelData.depth * Theme.spaceL, Math.max(0, parent.width / 2 - width))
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
