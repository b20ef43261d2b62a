pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Assessment

// The rows of one short Markdown text, one control per row; long material goes to a list that
// makes only the rows in view (the unit reader).
Column {
    id: root

    required property var blocks
    property real fontSize: 15.5
    property bool selectable: true

    signal linkTapped(string target)

    Repeater {
        model: root.blocks

        delegate: AsmMarkdownBlock {
            width: root.width
            fontSize: root.fontSize
            selectable: root.selectable
            onLinkTapped: target => root.linkTapped(target)
        }
    }
}
