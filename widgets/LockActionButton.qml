import QtQuick
import QtQuick.Controls

// A button of the lock screen: filled in the action colour, or outlined when outlined is set.
AbstractButton {
    id: root

    property string glyph
    property bool outlined: false
    property color tone: LockMetrics.text
    property color outline: Qt.rgba(1, 1, 1, 0.24)

    implicitHeight: LockMetrics.buttonHeight
    implicitWidth: root.contentItem.implicitWidth + 2 * LockMetrics.buttonPadding

    background: Rectangle {
        radius: LockMetrics.buttonRadius
        color: root.outlined ? "transparent" : LockMetrics.action
        border.width: root.outlined ? 1 : 0
        border.color: root.outline
        opacity: root.enabled ? 1 : 0.5
    }
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: root.glyph.length > 0 ? root.glyph + "  " + root.text : root.text
        color: root.tone
        font.pixelSize: LockMetrics.buttonTextSize
        font.weight: Font.Bold
    }
}
