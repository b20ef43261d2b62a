import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A rounded status pill: a dot and a text in the tone's colours. Only the neutral tone takes
// the given background and foreground.
Rectangle {
    id: root

    required property string text
    property int tone: UiKit.Neutral
    property var background: undefined
    property var foreground: undefined
    // false: the text alone, for a pill that names a key rather than a state.
    property bool dotted: true

    readonly property color ink: UiKit.pillForeground(root.tone, root.foreground, VeltoColors.isDark)

    readonly property real dotRoom: root.dotted ? 6 + Theme.spaceXsS : 0

    // From the text's own width, so that a pill given less room shortens its text with an
    // ellipsis instead of letting it run over its ends.
    implicitWidth: label.implicitWidth + root.dotRoom + 18
    implicitHeight: row.implicitHeight + 6
    radius: Theme.radiusTag
    color: UiKit.pillBackground(root.tone, root.background, VeltoColors.isDark)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spaceXsS

        Rectangle {
            visible: root.dotted
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: width / 2
            color: root.ink
        }
        Label {
            id: label

            objectName: "pillText"
            width: Math.max(0, Math.min(label.implicitWidth, root.width - root.dotRoom - 18))
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.ink
            font: Theme.caption
        }
    }
}
