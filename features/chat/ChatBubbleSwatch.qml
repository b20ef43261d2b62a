import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One own-bubble colour: a circle in the colour, ringed in the accent and checked when chosen.
// A button, so that the keyboard reaches it (Tab, then Space or Enter) and wears the focus ring.
AbstractButton {
    id: root

    required property string label
    required property color fill
    required property bool selected
    required property color checkColor

    signal chosen

    implicitWidth: 64
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: "Warna bubble " + root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    onClicked: root.chosen()
    Keys.onReturnPressed: root.chosen()
    Keys.onEnterPressed: root.chosen()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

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
}
