import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The letter's summary and text; a long text folds to six lines. The closing shows whenever the
// text is shown whole.
CardSection {
    id: root

    required property var body
    property bool expanded: false
    readonly property bool whole: !root.body.long || root.expanded

    objectName: "bodyCard"
    title: root.body.title
    trailing: root.body.long ? toggle : null

    Component {
        id: toggle

        TextLinkButton {
            text: root.expanded ? "Ringkas" : "Selengkapnya"
            onClicked: root.expanded = !root.expanded
        }
    }
    Label {
        visible: root.body.summary.length > 0
        width: parent.width
        text: root.body.summary
        textFormat: Text.PlainText
        font: Theme.titleMediumBold
        color: VeltoColors.text
        wrapMode: Text.Wrap
    }
    Label {
        objectName: "bodyText"
        visible: root.body.body.length > 0
        width: parent.width
        topPadding: Theme.spaceXs
        text: root.body.body
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.text
        wrapMode: Text.Wrap
        maximumLineCount: root.whole ? 100000 : 6
        elide: Text.ElideRight
    }
    Label {
        objectName: "closingText"
        visible: root.whole && root.body.closing.length > 0
        width: parent.width
        topPadding: Theme.spaceS
        text: root.body.closing
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.text
        wrapMode: Text.Wrap
    }
}
