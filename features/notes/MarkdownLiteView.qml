// A component that a Loader makes is not bound here: Qt 6.4 refuses to make a bound one
// outside its creation context.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// A note body in markdown-lite: headings, checklist items, bullets and plain lines with bold
// runs. With interactive set, a tap on a checklist item ticks or unticks it and edited carries
// the whole new body.
Column {
    id: root

    property string text
    property bool interactive: false
    property int maxLines: 0
    // The base size in pixels: the card passes 13.5, the editor 15.5.
    property real fontSize: 15.5

    signal edited(string body)

    spacing: 0

    Repeater {
        model: MarkdownLite.lines(root.text, root.maxLines)
        delegate: root.interactive ? editableLine : readLine
    }
    // A card's line: one text with the marks drawn in it, made for thousands of lines.
    Component {
        id: readLine

        Text {
            id: line

            required property var modelData
            readonly property string kind: line.modelData.kind
            readonly property bool checklist: line.kind === "todo" || line.kind === "done"

            x: line.checklist ? root.fontSize + 2 + 10 : line.kind === "bullet" ? 4 + 5 + 12 : 0
            width: root.width - line.x
            height: line.kind === "text" && line.modelData.empty ? 0.75 * root.fontSize : line.implicitHeight
            topPadding: line.kind === "heading" ? (line.modelData.index > 0 ? 8 : 0) : line.checklist ? 3 : line.kind === "bullet" ? 1 : line.kind === "more" ? 2 : 0
            bottomPadding: line.kind === "heading" ? 2 : line.checklist ? 3 : line.kind === "bullet" ? 1 : 0
            text: line.kind === "more" ? "…" : line.modelData.html
            textFormat: line.kind === "more" ? Text.PlainText : Text.StyledText
            wrapMode: Text.Wrap
            color: line.kind === "done" || line.kind === "more" ? VeltoColors.muted : VeltoColors.text
            font.pixelSize: line.kind === "heading" ? root.fontSize + 3 : root.fontSize
            font.family: Theme.bodyLarge.family
            font.weight: line.kind === "heading" ? Font.Bold : Font.Normal
            font.strikeout: line.kind === "done"
            lineHeight: line.kind === "heading" ? 1.3 : 1.5
            Accessible.ignored: line.kind === "more"

            // The bullet's dot, or the checklist item's box (drawn only: a card is not a control), left
            // of the text.
            Rectangle {
                visible: line.checklist || line.kind === "bullet"
                x: (line.checklist ? 0 : 4) - line.x
                y: line.topPadding + (line.checklist ? 0.22 : 0.62) * root.fontSize
                width: line.checklist ? root.fontSize + 2 : 5
                height: width
                radius: line.checklist ? 6 : 2.5
                border.width: line.checklist ? 1.6 : 0
                border.color: line.kind === "done" ? VeltoColors.ok : VeltoColors.faint
                color: line.kind === "done" ? VeltoColors.ok : line.checklist ? Theme.transparent : VeltoColors.muted

                KitIcon {
                    anchors.centerIn: parent
                    visible: line.kind === "done"
                    glyph: Theme.iconCheck
                    size: root.fontSize - 1
                    tone: MarkdownLite.checkInk(VeltoColors.isDark)
                }
            }
        }
    }
    // The editor's line, whose box is a control of its own.
    Component {
        id: editableLine

        Item {
            id: line

            required property var modelData
            readonly property string kind: line.modelData.kind
            readonly property bool checklist: line.kind === "todo" || line.kind === "done"
            readonly property real gapAbove: line.kind === "heading" ? (line.modelData.index > 0 ? 8 : 0) : line.checklist ? 7 : line.kind === "bullet" ? 1 : line.kind === "more" ? 2 : 0
            readonly property real gapBelow: line.kind === "heading" ? 2 : line.checklist ? 7 : line.kind === "bullet" ? 1 : 0

            width: root.width
            implicitHeight: line.gapAbove + line.gapBelow + (line.kind === "text" && line.modelData.empty ? 0.75 * root.fontSize : content.implicitHeight)

            // The whole item answers a tap, not only its box.
            TapHandler {
                enabled: line.checklist
                onTapped: root.edited(MarkdownLite.toggle(root.text, line.modelData.index))
            }
            Text {
                id: content

                x: line.checklist ? root.fontSize + 2 + 10 : line.kind === "bullet" ? 4 + 5 + 12 : 0
                y: line.gapAbove
                width: root.width - content.x
                visible: !(line.kind === "text" && line.modelData.empty)
                text: line.kind === "more" ? "…" : line.modelData.html
                textFormat: line.kind === "more" ? Text.PlainText : Text.StyledText
                wrapMode: Text.Wrap
                color: line.kind === "done" || line.kind === "more" ? VeltoColors.muted : VeltoColors.text
                font.pixelSize: line.kind === "heading" ? root.fontSize + 3 : root.fontSize
                font.family: Theme.bodyLarge.family
                font.weight: line.kind === "heading" ? Font.Bold : Font.Normal
                font.strikeout: line.kind === "done"
                lineHeight: line.kind === "heading" ? 1.3 : 1.5
                Accessible.ignored: line.kind === "more"
            }
            Rectangle {
                visible: line.kind === "bullet"
                x: 4
                y: line.gapAbove + 0.62 * root.fontSize
                width: 5
                height: 5
                radius: 2.5
                color: VeltoColors.muted
            }
            Loader {
                active: line.checklist
                y: line.gapAbove + 0.22 * root.fontSize
                sourceComponent: AbstractButton {
                    id: box

                    width: root.fontSize + 2
                    height: width
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.checked: line.kind === "done"
                    Accessible.name: line.modelData.html ?? ""
                    onClicked: root.edited(MarkdownLite.toggle(root.text, line.modelData.index))

                    background: Rectangle {
                        radius: 6
                        border.width: 1.6
                        border.color: line.kind === "done" ? VeltoColors.ok : VeltoColors.faint
                        color: line.kind === "done" ? VeltoColors.ok : Theme.transparent
                        Behavior on color {
                            ColorAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                    contentItem: KitIcon {
                        visible: line.kind === "done"
                        glyph: Theme.iconCheck
                        size: root.fontSize - 1
                        tone: MarkdownLite.checkInk(VeltoColors.isDark)
                    }
                }
            }
        }
    }
}
