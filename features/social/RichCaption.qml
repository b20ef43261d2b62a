import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A caption whose links, mentions and hashtags can be tapped, in the link colour, semi-bold and
// not underlined; the author's name in bold first when given. The text is escaped in C++ and
// only the tokens become links.
Text {
    id: root

    property string caption
    property string author
    property var mentions: []
    property color linkColor: VeltoColors.info
    property int lines: 0

    signal authorTapped

    // Rich text, as only it draws links without an underline; it neither elides nor counts
    // lines, so a caption cut to its lines is clipped to their height.
    readonly property real cutHeight: root.lines > 0 ? Math.ceil(metrics.lineSpacing * root.lineHeight * root.lines) : 0
    readonly property bool cut: root.cutHeight > 0 && root.implicitHeight > root.cutHeight + 1

    text: SocialUi.captionHtml(root.caption, root.mentions, root.author, root.linkColor)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    height: root.cut ? root.cutHeight : root.implicitHeight
    Layout.preferredHeight: root.cut ? root.cutHeight : root.implicitHeight
    clip: root.cut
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

    FontMetrics {
        id: metrics

        font: root.font
    }
    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
