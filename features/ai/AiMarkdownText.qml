import QtQuick
import Velto.Core

// Qt 6.4's linter knows neither the pointer handlers' types nor Qt's cursor and button names.
// qmllint disable

// One formatted text block of AI text: read-only, selectable with the mouse and copied with the
// keyboard's copy or the right button's "Salin". The line spacing goes into the markup, since a
// text editor has no line height of its own.
TextEdit {
    id: root

    required property string html
    property real spacing: 1.5

    signal contextMenu(TextEdit edit, real x, real y)

    objectName: "aiMarkdownText"
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    textFormat: TextEdit.RichText
    // The markup has no pictures or relative links. A base address of a scheme the engine's file
    // selector leaves alone spares each block the selector's search of the resources for its
    // file's own address, a good part of making a block.
    baseUrl: "about:blank"
    wrapMode: TextEdit.Wrap
    text: "<p style=\"line-height:" + Math.round(root.spacing * 100) + "%; margin:0\">" + root.html + "</p>"
    // Read out as its words, as a label would be.
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text.length > 0 ? root.getText(0, root.length) : ""

    HoverHandler {
        cursorShape: root.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.contextMenu(root, eventPoint.position.x, eventPoint.position.y)
    }
}
