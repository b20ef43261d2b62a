import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One own-bubble colour: a circle in the colour, ringed in the accent and checked when chosen.
ColumnLayout {
    id: root

    required property string label
    required property color fill
    required property bool selected
    required property color checkColor

    signal chosen

    width: 64
    spacing: Theme.spaceXs
    Accessible.role: Accessible.Button
    Accessible.name: "Warna bubble " + root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.chosen()

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 44
        implicitHeight: 44
        radius: height / 2
        color: root.fill
        border.width: root.selected ? 3 : 1
        border.color: root.selected ? Theme.accent : VeltoColors.line

        KitIcon {
            anchors.centerIn: parent
            visible: root.selected
            glyph: Theme.iconCheck
            size: 20
            tone: root.checkColor
        }
        TapHandler {
            onTapped: root.chosen()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        color: VeltoColors.text
        font.pointSize: Theme.caption.pointSize
        Accessible.ignored: true
    }
}
