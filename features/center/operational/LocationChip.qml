import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The project's location chip: a pin and the location's name, or "Atur lokasi"; when it can be
// tapped it ends with a chevron (a location is set) or a plus (none is).
AbstractButton {
    id: root

    property bool linked: false
    property bool tappable: false
    // The chip stands on the project's dark hero card.
    readonly property color ink: Theme.textOnDark

    enabled: root.tappable
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.sizeChip, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.spaceSM
    rightPadding: Theme.spaceSM
    topPadding: Theme.spaceXsS
    bottomPadding: Theme.spaceXsS
    font: Theme.chip
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: root.text

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.hovered ? Theme.darkFillPressed : root.linked ? Theme.darkFillStrong : Theme.darkFill
        border.width: root.visualFocus ? Theme.sizeFocusRing : root.linked ? 0 : 1
        border.color: root.visualFocus ? Theme.focusRing : Theme.fade(Theme.textOnDark, 0.28)
    }
    contentItem: Row {
        spacing: Theme.spaceXsS

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.linked ? "place" : "add_location_alt"
            size: Theme.sizeIconSmall
            tone: root.ink
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.ink
        }
        KitIcon {
            visible: root.tappable
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.linked ? "chevron_right" : "add"
            size: Theme.sizeIconSmall
            tone: Theme.textOnDarkMuted
        }
    }
}
