import QtQuick
import QtQuick.Controls

// The scrolling frame of a multi-line field. It takes the wheel only while the field's text is
// taller than the frame: a stock scroll view takes every wheel over it, so over a field that
// has nothing to scroll the page around it did not move. With maxLines set it grows with its
// field's text up to that many lines and scrolls past them; it is never lower than minLines.
ScrollView {
    id: root

    property int minLines: 0
    property int maxLines: 0
    // The text field inside the frame.
    readonly property TextEdit field: root.contentChildren.length > 0 ? root.contentChildren[0] as TextEdit : null
    readonly property real fieldPadding: root.field ? root.field.topPadding + root.field.bottomPadding : 0
    readonly property real cappedHeight: root.maxLines * lineMetrics.height + root.fieldPadding
    readonly property real leastHeight: root.minLines * lineMetrics.height + root.fieldPadding

    wheelEnabled: contentHeight > availableHeight + 0.5
    contentWidth: availableWidth
    implicitHeight: topPadding + bottomPadding + Math.max(root.leastHeight, root.maxLines > 0 ? Math.min(contentHeight, root.cappedHeight) : contentHeight)

    FontMetrics {
        id: lineMetrics

        font: root.field ? root.field.font : root.font
    }
}
