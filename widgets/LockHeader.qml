pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core

// The lock screen's header: lock icon, title, subtitle, the PIN dots and the message slot.
Column {
    id: root

    required property bool compact
    required property bool hasPin
    required property int enteredCount
    required property string message

    KitIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: LockMetrics.lockGlyph
        tone: VeltoColors.kraft
        size: root.compact ? LockMetrics.compactIconSize : LockMetrics.iconSize
    }
    Item {
        width: 1
        height: root.compact ? Theme.spaceS : Theme.spaceML
    }
    Label {
        objectName: "lockTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Velto Duz terkunci"
        color: LockMetrics.text
        font: Theme.lockTitle
    }
    Item {
        width: 1
        height: Theme.spaceXsS
    }
    Label {
        objectName: "lockSubtitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.hasPin ? "Masukkan PIN aplikasi" : "Buka dengan sidik jari / PIN perangkat"
        color: LockMetrics.text
        opacity: 0.6
    }
    Item {
        visible: root.hasPin
        width: 1
        height: root.compact ? Theme.spaceML : Theme.spaceXlXxl
    }
    Row {
        objectName: "pinDots"
        visible: root.hasPin
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: LockMetrics.dotSpacing

        Repeater {
            model: 6

            Rectangle {
                required property int index

                width: LockMetrics.dotSize
                height: LockMetrics.dotSize
                radius: width / 2
                color: index < root.enteredCount ? VeltoColors.kraft : Theme.darkFillStrong
                border.width: 1
                border.color: LockMetrics.outline
            }
        }
    }
    // Keeps its height when empty, so that the layout does not jump.
    Item {
        width: parent.width
        height: LockMetrics.messageSlot

        Label {
            objectName: "lockMessage"
            y: LockMetrics.messageTop
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.message
            color: LockMetrics.warning
            font: Theme.lockMessage
        }
    }
}
