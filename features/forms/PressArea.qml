import QtQuick
import QtQuick.Controls
import Velto.Widgets

// qmllint disable

// The press of a drawn control (a choice row, a scale point, a colour swatch, a folded question
// card): a click, or Space, Return or Enter once Tab has reached it, the window's focus ring
// outlining it then. The control names itself for screen readers through this area.
AbstractButton {
    id: root

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
