import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// Qt 6.4's linter does not resolve the roles of the block maps.
// qmllint disable

// One row of Markdown (a map of AsmMarkdownDoc's rows) as its control: a heading, paragraph,
// list item, rule, code panel or table, or a piece of one; a row inside quotes stands on their
// grounds beside their bars.
Item {
    id: block

    required property var modelData
    property real fontSize: 15.5
    property bool selectable: true
    readonly property int quote: block.modelData.quote ?? 0
    readonly property bool quoted: block.quote > 0
    readonly property color ink: block.quoted ? (VeltoColors.isDark ? VeltoColors.muted : VeltoColors.ink3) : VeltoColors.text
    readonly property bool continues: block.modelData.continues === true
    readonly property bool joinsNext: block.modelData.joinsNext === true
    // Space inside the quotes a row opens or closes, and below the last one it closes.
    readonly property real quoteTop: (block.modelData.quoteOpens ?? 0) * Theme.spaceM
    readonly property real quoteBottom: (block.modelData.quoteCloses ?? 0) * Theme.spaceM
    readonly property real after: (block.modelData.quoteCloses ?? 0) > 0 ? Theme.spaceML : 0
    readonly property real contentWidth: block.width - block.quote * (Theme.spaceL + Theme.spaceM)

    signal linkTapped(string target)

    implicitHeight: block.quoteTop + content.implicitHeight + block.quoteBottom + block.after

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

    // The grounds and bars of the quotes the row stands in, each inside the one around it.
    Repeater {
        model: block.quote

        delegate: Rectangle {
            required property int index

            x: index * Theme.spaceL
            width: block.width - index * (Theme.spaceL + Theme.spaceM)
            height: block.height - block.after
            // Rounded only where the quote is one row: the rows of a longer one meet square.
            radius: (block.modelData.quoteOpens ?? 0) > 0 && (block.modelData.quoteCloses ?? 0) > 0 ? Theme.radiusTiny : 0
            color: Qt.alpha(VeltoColors.kraftLight, 0.45)

            Rectangle {
                width: 3
                height: parent.height
                color: VeltoColors.kraft
            }
        }
    }
    Loader {
        id: content

        x: block.quote * Theme.spaceL
        y: block.quoteTop
        width: block.contentWidth
        sourceComponent: {
            switch (block.modelData.kind) {
            case "heading":
                return heading;
            case "rule":
                return rule;
            case "code":
                return code;
            case "item":
                return item;
            case "table":
                return table;
            }
            return para;
        }
    }

    Component {
        id: heading

        Column {
            readonly property int level: block.modelData.level
            topPadding: block.modelData.first || block.continues ? 0 : (level <= 2 ? 26 : 18)
            bottomPadding: block.joinsNext ? 0 : (level <= 2 ? Theme.spaceSM : Theme.spaceXsS)
            spacing: Theme.spaceS

            AsmMarkdownText {
                width: block.contentWidth
                html: block.modelData.html
                selectable: block.selectable
                spacing: parent.level === 1 ? 1.2 : (parent.level === 2 ? 1.25 : 1.3)
                font: block.headingFont(parent.level)
                color: parent.level >= 4 ? VeltoColors.muted : VeltoColors.text
                onLinkTapped: target => block.linkTapped(target)
            }
            Rectangle {
                visible: parent.level === 2 && !block.joinsNext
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
            implicitHeight: paraText.implicitHeight + (block.joinsNext ? 0 : Theme.spaceM)

            AsmMarkdownText {
                id: paraText

                width: block.contentWidth
                html: block.modelData.html
                selectable: block.selectable
                font: block.bodyFont(block.fontSize, false, block.quoted)
                color: block.ink
                onLinkTapped: target => block.linkTapped(target)
            }
        }
    }
    Component {
        id: item

        // One item of a list; the pieces of a long one after the first have no marker.
        Item {
            readonly property real markerWidth: block.modelData.ordered ? 26 : Theme.spaceLXl
            implicitHeight: itemText.implicitHeight + (block.joinsNext ? 0 : (block.modelData.lastItem ? Theme.spaceM : Theme.spaceCaptionGap))

            Text {
                id: itemMarker

                x: block.modelData.indent * Theme.spaceXl + Theme.spaceXs
                width: parent.markerWidth
                text: block.modelData.marker
                textFormat: Text.PlainText
                font: block.bodyFont(block.fontSize, true, block.quoted)
                lineHeight: 1.62
                color: block.modelData.ordered ? VeltoColors.kraftDark : AsmStyle.accent
            }
            AsmMarkdownText {
                id: itemText

                x: itemMarker.x + parent.markerWidth
                width: block.contentWidth - x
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

        // A long code block comes in pieces of lines that read as one panel.
        Item {
            implicitHeight: panel.height + (block.joinsNext ? 0 : Theme.spaceML)

            Rectangle {
                id: panel

                readonly property real above: block.continues ? 0 : Theme.spaceM
                readonly property real below: block.joinsNext ? 0 : Theme.spaceM

                width: parent.width
                height: codeText.implicitHeight + panel.above + panel.below
                radius: block.continues || block.joinsNext ? 0 : Theme.radiusSmall
                color: AsmStyle.codeGround
                border.width: VeltoColors.isDark ? 1 : 0
                border.color: VeltoColors.line
                clip: true

                Flickable {
                    x: Theme.spaceM
                    y: panel.above
                    width: panel.width - 2 * Theme.spaceM
                    height: codeText.implicitHeight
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
        id: table

        AsmMarkdownTable {
            bottomPadding: Theme.spaceML
            width: block.contentWidth
            table: block.modelData
            fontSize: block.fontSize - 2
            selectable: block.selectable
            onLinkTapped: target => block.linkTapped(target)
        }
    }
}
