import QtQuick
import QtQuick.Controls

// A button of the lock screen: filled in the action colour, or outlined when outlined is set.
AbstractButton {
    id: root

    property string glyph
    property bool outlined: false
    property color tone: LockMetrics.text
    property color outline: LockMetrics.outline

    implicitHeight: LockMetrics.buttonHeight
    implicitWidth: root.contentItem.implicitWidth + 2 * LockMetrics.buttonPadding

    background: Rectangle {
        radius: LockMetrics.buttonRadius
        color: root.outlined ? Theme.transparent : LockMetrics.action
        border.width: root.outlined ? 1 : 0
        border.color: root.outline
        opacity: root.enabled ? 1 : 0.5
    }
    contentItem: Item { // qmllint disable
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.glyph.length > 0
                glyph: root.glyph
                size: Theme.sizeIconSmall
                tone: root.tone
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.text
                color: root.tone
                font: Theme.filledButton
            }
        }
    }
}
