import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One section of the minutes: a card with its heading, an optional edit button and its lines,
// with bullets or as plain text; further content (the action items) goes below the lines.
SoftCard {
    id: root

    property string title
    property var lines: []
    property bool bullets: true
    property bool editable: false
    default property alias extra: more.data

    signal editRequested

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
            }
            IconToolButton {
                objectName: "minutesEdit"
                visible: root.editable
                glyph: Theme.iconEdit
                iconSize: 20
                tooltip: "Sunting " + root.title.toLowerCase()
                onClicked: root.editRequested()
            }
        }
        Repeater {
            model: root.lines

            RowLayout {
                required property string modelData

                Layout.fillWidth: true
                spacing: 0

                Label {
                    visible: root.bullets
                    Layout.alignment: Qt.AlignTop
                    text: "•  "
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
        }
        ColumnLayout {
            id: more

            Layout.fillWidth: true
            spacing: Theme.spaceS
        }
    }
}
