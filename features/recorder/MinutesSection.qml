import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums nor the members of the state's maps here.
// qmllint disable

// One section of the minutes: a card with its heading, an optional edit button and its lines,
// with bullets or as plain text; further content (the action items) goes below the lines. The
// card is built of positioners, not layouts: its lines are remade whenever the minutes change,
// and a layout inside a card that resizes in the same pass kept a removed line (a crash).
SoftCard {
    id: root

    property string title
    property var lines: []
    property bool bullets: true
    property bool editable: false
    default property alias extra: more.data

    signal editRequested

    innerPadding: Theme.spaceL
    content: Column {
        width: parent.width
        spacing: Theme.spaceXs

        Item {
            width: parent.width
            implicitHeight: Math.max(heading.implicitHeight, edit.visible ? edit.implicitHeight : 0)

            Label {
                id: heading

                anchors.left: parent.left
                anchors.right: edit.visible ? edit.left : parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
            }
            IconToolButton {
                id: edit

                objectName: "minutesEdit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.editable
                glyph: Theme.iconEdit
                iconSize: 20
                tooltip: "Sunting " + root.title.toLowerCase()
                onClicked: root.editRequested()
            }
        }
        Repeater {
            model: root.lines

            Item {
                id: line

                required property string modelData

                width: parent ? parent.width : 0
                implicitHeight: body.implicitHeight

                Label {
                    id: bullet

                    visible: root.bullets
                    text: "•  "
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                Label {
                    id: body

                    x: root.bullets ? bullet.implicitWidth : 0
                    width: line.width - x
                    text: line.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
        }
        Column {
            id: more

            width: parent.width
            spacing: Theme.spaceS
        }
    }
}
