import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// Markdown of learning material, cases, questions and explanations as a column of styled text.
// A tapped link goes first to linkHandler (a function that returns true when it took the link);
// otherwise web and mail links open outside and any other target does nothing.
Item {
    id: root

    property string markdown
    property real fontSize: 15.5
    property bool selectable: true
    property var linkHandler: null

    implicitHeight: blocks.implicitHeight
    objectName: "asmMarkdown"

    AsmMarkdownDoc {
        id: doc

        source: root.markdown
        fontSize: root.fontSize
        linkColor: VeltoColors.tabDark
        codeInk: VeltoColors.kraftDark
        codeGround: VeltoColors.kraftLight
    }
    AsmMarkdownBlocks {
        id: blocks

        width: root.width
        blocks: doc.blocks
        fontSize: root.fontSize
        selectable: root.selectable
        onLinkTapped: target => {
            if (root.linkHandler && root.linkHandler(target))
                return;
            AsmMarkdownDoc.openOutside(target);
        }
    }
}
