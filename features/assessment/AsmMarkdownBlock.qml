import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// Qt 6.4's linter does not resolve the roles of the block maps.
// qmllint disable

// One block of Markdown (a map of AsmMarkdownDoc's blocks) as its control: a heading, paragraph,
// rule, code panel, quote, list or table.
Loader {
    id: block

    required property var modelData
    property real fontSize: 15.5
    property bool selectable: true
    property bool quoted: false
    readonly property color ink: block.quoted ? (VeltoColors.isDark ? VeltoColors.muted : VeltoColors.ink3) : VeltoColors.text

    signal linkTapped(string target)

    function headingFont(level: int): font {
        if (level === 1)
            return Qt.font({ family: Theme.headlineSmall.family, pixelSize: AsmStyle.mdHeading1, weight: Theme.headlineSmall.weight });
        if (level === 2)
            return Qt.font({ family: Theme.titleLarge.family, pixelSize: AsmStyle.mdHeading2, weight: Theme.titleLarge.weight });
        if (level === 3)
            return Qt.font({ family: Theme.titleMedium.family, pixelSize: AsmStyle.mdHeading3, weight: Font.Bold });
        return Qt.font({ family: Theme.titleMedium.family, pixelSize: AsmStyle.mdHeading4, weight: Font.Bold });
    }
    function bodyFont(size: real, bold: bool, italic: bool): font {
        return Qt.font({ family: Theme.bodyLarge.family, pixelSize: size, weight: bold ? Font.Bold : Font.Normal, italic: italic });
    }

    sourceComponent: {
        switch (block.modelData.kind) {
        case "heading":
            return heading;
        case "rule":
            return rule;
        case "code":
            return code;
        case "quote":
            return quote;
        case "list":
            return list;
        case "table":
            return table;
        }
        return para;
    }

    Component {
        id: heading

        Column {
            readonly property int level: block.modelData.level
            topPadding: block.modelData.first ? 0 : (level <= 2 ? 26 : 18)
            bottomPadding: level <= 2 ? Theme.spaceSM : Theme.spaceXsS
            spacing: Theme.spaceS

            AsmMarkdownText {
                width: block.width
                html: block.modelData.html
                selectable: block.selectable
                spacing: parent.level === 1 ? 1.2 : (parent.level === 2 ? 1.25 : 1.3)
                font: block.headingFont(parent.level)
                color: parent.level >= 4 ? VeltoColors.muted : VeltoColors.text
                onLinkTapped: target => block.linkTapped(target)
            }
            Rectangle {
                visible: parent.level === 2
                width: Theme.spaceXxxl
                height: 3
                color: VeltoColors.kraft
            }
        }
    }
    Component {
        id: para

        Item {
            // A long paragraph comes in pieces that read as one: no gap between them.
            implicitHeight: paraText.implicitHeight + (block.modelData.joinsNext === true ? 0 : Theme.spaceM)

            AsmMarkdownText {
                id: paraText

                width: block.width
                html: block.modelData.html
                selectable: block.selectable
                font: block.bodyFont(block.fontSize, false, block.quoted)
                color: block.ink
                onLinkTapped: target => block.linkTapped(target)
            }
        }
    }
    Component {
        id: rule

        Item {
            implicitHeight: 2 * Theme.spaceLXl + 1

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.line
            }
        }
    }
    Component {
        id: code

        Item {
            implicitHeight: panel.height + Theme.spaceML

            Rectangle {
                id: panel

                width: parent.width
                height: codeText.implicitHeight + 2 * Theme.spaceM
                radius: Theme.radiusSmall
                color: AsmStyle.codeGround
                border.width: VeltoColors.isDark ? 1 : 0
                border.color: VeltoColors.line
                clip: true

                Flickable {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceM
                    contentWidth: codeText.implicitWidth
                    contentHeight: codeText.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.horizontal: ScrollBar {
                    }

                    Text {
                        id: codeText

                        objectName: "asmMarkdownCode"
                        text: block.modelData.text
                        textFormat: Text.PlainText
                        font.family: AsmStyle.monoFamily
                        font.pixelSize: AsmStyle.mdCode
                        lineHeight: 1.5
                        color: AsmStyle.lightInk
                    }
                }
            }
        }
    }
    Component {
        id: quote

        Item {
            implicitHeight: quotePanel.height + Theme.spaceML

            Rectangle {
                id: quotePanel

                width: parent.width
                height: inner.implicitHeight + 2 * Theme.spaceM
                color: Qt.alpha(VeltoColors.kraftLight, 0.45)
                radius: Theme.radiusTiny

                Rectangle {
                    width: 3
                    height: parent.height
                    color: VeltoColors.kraft
                }
                Loader {
                    id: inner

                    x: Theme.spaceL
                    y: Theme.spaceM
                    width: parent.width - Theme.spaceL - Theme.spaceM
                    Component.onCompleted: inner.setSource("AsmMarkdownBlocks.qml", {
                        blocks: block.modelData.blocks,
                        fontSize: block.fontSize,
                        selectable: block.selectable,
                        quoted: true
                    })
                    onLoaded: inner.item.linkTapped.connect(target => block.linkTapped(target))
                }
            }
        }
    }
    Component {
        id: list

        Column {
            bottomPadding: Theme.spaceM
            spacing: Theme.spaceCaptionGap

            Repeater {
                model: block.modelData.items

                delegate: Row {
                    id: row

                    required property var modelData

                    x: row.modelData.indent * Theme.spaceXl + Theme.spaceXs
                    width: block.width - row.x

                    Text {
                        width: row.modelData.ordered ? 26 : Theme.spaceLXl
                        text: row.modelData.marker
                        textFormat: Text.PlainText
                        font: block.bodyFont(block.fontSize, true, block.quoted)
                        lineHeight: 1.62
                        color: row.modelData.ordered ? VeltoColors.kraftDark : AsmStyle.accent
                    }
                    AsmMarkdownText {
                        width: row.width - (row.modelData.ordered ? 26 : Theme.spaceLXl)
                        html: row.modelData.html
                        selectable: block.selectable
                        font: block.bodyFont(block.fontSize, false, block.quoted)
                        color: block.ink
                        onLinkTapped: target => block.linkTapped(target)
                    }
                }
            }
        }
    }
    Component {
        id: table

        AsmMarkdownTable {
            bottomPadding: Theme.spaceML
            width: block.width
            table: block.modelData
            fontSize: block.fontSize - 2
            selectable: block.selectable
            onLinkTapped: target => block.linkTapped(target)
        }
    }
}
