import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// One itinerary entry as a row: a date badge (or, with a done toggle, a check box), the title,
// and the day, time and place; children go to the row's right end.
Item {
    id: root

    TripFormState {
        id: days
    }

    property var item: ({})
    // With a toggle the row shows a check box and the day moves into the subtitle.
    property bool toggleable: false
    default property alias trailing: end.data
    readonly property var look: days.itineraryLook(root.item, root.toggleable)

    signal tapped
    signal toggled(bool done)

    implicitHeight: Math.max(48, row.implicitHeight + Theme.spaceS)
    Accessible.role: Accessible.Button
    Accessible.name: root.look.title
    Accessible.description: root.look.subtitle
    Accessible.onPressAction: root.tapped()

    TapHandler {
        onTapped: root.tapped()
    }
    RowLayout {
        id: row

        anchors.fill: parent
        spacing: Theme.spaceM

        Rectangle {
            visible: !root.toggleable
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: Theme.radiusNote
            color: VeltoColors.surface2

            Column {
                anchors.centerIn: parent

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.look.day
                    textFormat: Text.PlainText
                    font.family: Theme.titleSmall.family
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.Bold
                    color: VeltoColors.text
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.look.month
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
        KitCheckBox {
            visible: root.toggleable
            checked: root.item.done === true
            Accessible.name: root.look.toggleLabel
            onToggled: root.toggled(checked)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.look.title
                textFormat: Text.PlainText
                font.weight: Font.DemiBold
                font.strikeout: root.item.done === true
                color: root.item.done === true ? VeltoColors.muted : VeltoColors.text
                elide: Text.ElideRight
            }
            Text {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.look.subtitle
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item {
            id: end

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
