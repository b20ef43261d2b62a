import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's edge enum.
// qmllint disable

// The output picker, offered when the machine has more than one place to play the room.
Drawer {
    id: root

    required property MeetRoomScreenState room

    objectName: "roomOutputPicker"
    edge: Qt.BottomEdge
    // On a wide window the sheet stands in a centred column; its dim still covers the window.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    Overlay.modal: MeetRoomScrim {}
    height: outputs.implicitHeight + 2 * Theme.spaceL

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    Column {
        id: outputs

        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: 4

        Label {
            text: "Keluaran audio"
            font: Theme.titleMedium
            color: MeetText.roomText
            Accessible.role: Accessible.Heading
        }
        Repeater {
            // A count: the room's list is new on every repaint, the rows stay.
            model: root.room.audioOutputs.length

            delegate: Rectangle {
                id: output

                required property int index
                readonly property var modelData: root.room.audioOutputs[output.index] ?? ({})

                width: outputs.width
                height: 48
                radius: 12
                color: output.modelData.selected ? Qt.alpha(MeetText.roomAccent, 0.16) : Qt.alpha(MeetText.roomAccent, 0)
                Accessible.role: Accessible.Button
                Accessible.name: output.modelData.label
                activeFocusOnTab: true
                Accessible.onPressAction: output.choose()
                Keys.onReturnPressed: output.choose()
                Keys.onEnterPressed: output.choose()
                Keys.onSpacePressed: output.choose()

                function choose() {
                    root.close();
                    root.room.chooseOutput(output.modelData.id);
                }

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    width: parent.width - 24
                    spacing: 12

                    Label {
                        text: output.modelData.icon
                        textFormat: Text.PlainText
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        color: MeetText.roomText
                    }
                    Label {
                        width: parent.width - 2 * Theme.sizeIcon - 24
                        text: output.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: MeetText.roomText
                    }
                    Label {
                        visible: output.modelData.selected
                        text: "check_circle"
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        color: MeetRoomColors.qualityExcellent
                    }
                }
                TapHandler {
                    onTapped: output.choose()
                }
                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: output.activeFocus
                    radius: 12
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
            }
        }
    }
}
