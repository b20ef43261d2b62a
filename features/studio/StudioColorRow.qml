import QtQuick
import Velto.Widgets
import QtQuick.Controls

// qmllint disable

// The ten studio colours as round swatches; the chosen one ringed in the accent.
ListView {
    id: root

    property var colors: []
    property color selected: Theme.studioWhite

    signal picked(color color)

    height: 52
    // Its place in the tree cuts the swatches it scrolled out of sight.
    Accessible.role: Accessible.List
    Accessible.name: "Warna"
    leftMargin: 12
    rightMargin: 12
    orientation: ListView.Horizontal
    // Swatches scrolled past the row's ends stay under it, not over the buttons beside it.
    clip: true
    spacing: 4
    model: root.colors

    StudioWheelRow {
        list: root
    }
    delegate: AbstractButton {
        id: swatch

        required property color modelData

        readonly property bool current: Qt.colorEqual(swatch.modelData, root.selected)

        width: 40
        height: 40
        objectName: "swatch-" + swatch.modelData.toString().slice(-6).toLowerCase()
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        Accessible.role: Accessible.Button
        Accessible.name: "Warna #" + swatch.modelData.toString().slice(-6).toLowerCase()
        Accessible.checkable: true
        Accessible.checked: swatch.current
        Accessible.selected: swatch.current
        onClicked: root.picked(swatch.modelData)
        background: Rectangle {
            radius: 20
            color: swatch.modelData
            border.width: swatch.current ? 3 : 1.5
            border.color: swatch.current ? Theme.studioAccent : Theme.studioRing

            // Reached with Tab: the ring says where the keys act.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                visible: swatch.visualFocus
                radius: width / 2
                color: Theme.transparent
                border.width: Theme.sizeFocusRing
                border.color: Theme.focusRing
            }
        }
    }
}
