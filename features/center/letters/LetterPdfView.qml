import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Velto.Core
import Velto.Widgets

// A local PDF file: its pages one below another, zoomable, with the page counter.
Rectangle {
    id: root

    required property string path
    // The page counter: the visible page and the page count (0: not known yet).
    property int current: 1
    property int count: 0

    color: Theme.deepInk

    PdfDocument {
        id: document

        source: root.path.length > 0 ? "file://" + root.path : ""
        onStatusChanged: {
            if (document.status === PdfDocument.Ready)
                root.count = document.pageCount;
        }
    }
    PdfMultiPageView {
        id: pages

        anchors.fill: parent
        document: document
        onCurrentPageChanged: root.current = pages.currentPage + 1
    }
    Rectangle {
        objectName: "pageCounter"
        visible: root.count > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceM
        width: counter.implicitWidth + 2 * Theme.spaceSM
        height: counter.implicitHeight + 2 * Theme.spaceXs
        radius: height / 2
        color: Theme.mediaVeil

        Label {
            id: counter

            anchors.centerIn: parent
            text: root.current + " / " + root.count
            textFormat: Text.PlainText
            font: Theme.badgeLabel
            color: Theme.textOnDark
        }
    }
}
