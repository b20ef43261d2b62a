import QtQuick
import Velto.Core

// Qt 6.4's linter knows neither the pointer handlers' types nor Qt's cursor names.
// qmllint disable

// One block of material text, made and escaped by the program's own Markdown reader: read-only,
// selectable when asked; a link shows the pointing hand and is reported by its target.
TextEdit {
    id: root

    required property string html
    property real spacing: 1.62
    property bool selectable: true

    signal linkTapped(string target)

    objectName: "asmMarkdownText"
    readOnly: true
    selectByMouse: root.selectable
    activeFocusOnPress: root.selectable
    textFormat: TextEdit.RichText
    wrapMode: TextEdit.Wrap
    text: "<p style=\"line-height:" + Math.round(root.spacing * 100) + "%; margin:0\">" + root.html + "</p>"
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text.length > 0 ? root.getText(0, root.length) : ""
    onLinkActivated: link => root.linkTapped(link)

    HoverHandler {
        cursorShape: root.hoveredLink ? Qt.PointingHandCursor : (root.selectable ? Qt.IBeamCursor : Qt.ArrowCursor)
    }
}
