import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A caption whose links, mentions and hashtags can be tapped; the author's name in bold first
// when given. The text is escaped in C++ and only the tokens become links.
Text {
    id: root

    property string caption
    property string author
    property var mentions: []
    property color linkColor: VeltoColors.info
    property int lines: 0

    signal authorTapped

    text: SocialUi.captionHtml(root.caption, root.mentions, root.author, root.linkColor)
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    maximumLineCount: root.lines > 0 ? root.lines : 1000
    elide: root.lines > 0 ? Text.ElideRight : Text.ElideNone
    color: VeltoColors.text
    font: Theme.bodyMedium
    lineHeight: 1.4
    Accessible.name: (root.author.length > 0 ? root.author + " " : "") + root.caption
    onLinkActivated: link => {
        if (link === "-")
            return;
        if (SocialUi.isRoute(link))
            VeltoOneAppState.router.push(link);
        else
            UiKit.openLink(link);
    }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
