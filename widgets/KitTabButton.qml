import QtQuick
import QtQuick.Controls
import Velto.Core

// A tab of a tab bar: the label in the text colour and bold while chosen, muted otherwise, over
// the theme's hover and press fills. The fills are drawn here inside the tab's own bounds: the
// style's ripple spreads its hover circle far beyond the tab under the software renderer.
TabButton {
    id: root

    hoverEnabled: true
    // The tab bar's chosen tab, told to the accessibility tree as checked and selected.
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.selected: root.checked
    font: root.checked ? Theme.tabChosen : Theme.tab

    background: Rectangle {
        objectName: "kitTabGround"
        implicitHeight: Theme.sizeTap
        color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: Text {
        objectName: "kitTabLabel"
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: !root.enabled ? Theme.disabledInk : root.checked ? VeltoColors.text : VeltoColors.muted
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
