pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Assessment

// The blocks of one short Markdown text (or of a quote inside it), one control per block; long
// material goes to a list that makes only the blocks in view (the unit reader).
Column {
    id: root

    required property var blocks
    property real fontSize: 15.5
    property bool selectable: true
    property bool quoted: false

    signal linkTapped(string target)

    Repeater {
        model: root.blocks

        delegate: AsmMarkdownBlock {
            width: root.width
            fontSize: root.fontSize
            selectable: root.selectable
            quoted: root.quoted
            onLinkTapped: target => root.linkTapped(target)
        }
    }
}
