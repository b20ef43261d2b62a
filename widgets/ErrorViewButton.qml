import QtQuick
import QtQuick.Controls
import Velto.Core

// A button of the error view: filled in the accent colour when primary, else outlined.
AbstractButton {
    id: root

    property bool primary: false

    readonly property int cornerRadius: Theme.radiusSmall

    implicitHeight: root.contentItem.implicitHeight * 2.6
    implicitWidth: root.contentItem.implicitWidth + root.contentItem.implicitHeight * 2.4

    background: Rectangle {
        radius: root.cornerRadius
        color: root.primary ? VeltoTheme.brandOrange : Theme.transparent
        border.width: root.primary ? 0 : 1
        border.color: VeltoColors.line
    }
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: root.text
        color: root.primary ? Theme.textOnError : VeltoColors.ink3
        font: Theme.textButton
    }
}
