import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A caption whose links, mentions and hashtags can be tapped, in the link colour, semi-bold and
// not underlined; the author's name in bold first when given. The text is escaped in C++ and
// only the tokens become links.
//
// Rich text, as only it draws a link without an underline; a read-only text editor shows it,
// because a Text item's rich text reports a stale height to layouts in Qt 6.4 (a comment of one
// line took four). Rich text cannot elide: a caption cut to its lines is shortened in C++ to what
// fits them with an ellipsis, and clipped to their height should a line still fall below.
TextEdit {
    id: root

    property string caption
    property string author
    property var mentions: []
    property color linkColor: VeltoColors.info
    property int lines: 0
    // The callers' line spacing: the editor's rich text keeps the font's own (a proportional
    // spacing there draws the last line lower than the height it reports).
    property real lineHeight: 1
    // A raised copy under the text (over video).
    property int style: Text.Normal
    property color styleColor: Theme.transparent

    signal authorTapped

    readonly property real cutHeight: root.lines > 0 ? Math.ceil(metrics.lineSpacing * root.lines) : 0
    readonly property bool cut: root.cutHeight > 0 && root.implicitHeight > root.cutHeight + 1

    // The width the cut is measured against. It follows the width one turn of the event loop
    // later: the new text changes the implicit size, a layout answers with a new width, and a cut
    // bound to the width itself would be asked again before it had been written.
    property real cutWidth: 0

    // Where a tap on the author's name leads (their profile); empty: the name is plain text.
    property string authorRoute

    function html(ink: color): string {
        const body = SocialUi.captionHtml(root.caption, root.mentions, root.author, ink, root.font, root.cutWidth, root.lines);
        if (root.author.length === 0 || root.authorRoute.length === 0 || !body.startsWith("<b>"))
            return body;
        // The name keeps the text's own colour: it is a way to the profile, not a token.
        const end = body.indexOf("</b>") + 4;
        return "<a href=\"" + root.authorRoute + "\" style=\"text-decoration:none; color:" + root.color + "\">" + body.slice(0, end) + "</a>" + body.slice(end);
    }
    function takeWidth() {
        root.cutWidth = root.width;
    }

    Component.onCompleted: root.takeWidth()
    onWidthChanged: Qt.callLater(root.takeWidth)

    text: root.html(root.linkColor)
    textFormat: TextEdit.RichText
    wrapMode: TextEdit.Wrap
    readOnly: true
    selectByMouse: false
    activeFocusOnPress: false
    height: root.cut ? root.cutHeight : root.implicitHeight
    Layout.maximumHeight: root.cut ? root.cutHeight : Number.POSITIVE_INFINITY
    clip: root.cut
    color: VeltoColors.text
    font: Theme.bodyMedium
    Accessible.role: Accessible.StaticText
    Accessible.name: (root.author.length > 0 ? root.author + " " : "") + root.caption
    onLinkActivated: link => {
        if (link === "-")
            return;
        if (SocialUi.isRoute(link))
            VeltoOneAppState.router.push(link);
        else
            UiKit.openLink(link);
    }

    // The raised look: the same text one pixel lower, in the style colour, behind it.
    TextEdit {
        z: -1
        y: 1
        width: root.width
        height: root.height
        visible: root.style !== Text.Normal
        text: visible ? root.html(root.styleColor) : ""
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        readOnly: true
        enabled: false
        color: root.styleColor
        font: root.font
        clip: root.clip
        Accessible.ignored: true
    }
    FontMetrics {
        id: metrics

        font: root.font
    }
    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
