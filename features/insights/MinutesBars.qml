import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the columns' maps as C++ types; the view uses them as QML does.
// qmllint disable

// A bar per day of the week's booked hours, scaled to the fullest day: the hours above each bar
// and the weekday below; a day without hours is a thin line.
Row {
    id: root

    // [{hours, weekday, spoken, empty, height}] (already scaled).
    property var columns: []

    height: 130

    Repeater {
        model: root.columns

        Item {
            id: column

            required property var modelData

            objectName: "minutesColumn"
            width: root.width / Math.max(1, root.columns.length)
            height: root.height
            Accessible.role: Accessible.StaticText
            Accessible.name: column.modelData.spoken

            Column {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: column.width
                spacing: 0

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: column.modelData.hours
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.captionRegular.pixelSize * 0.5
                    elide: Text.ElideNone
                    font.pixelSize: Theme.captionRegular.pixelSize * 0.83
                    font.weight: Font.Bold
                    color: VeltoColors.muted
                    Accessible.ignored: true
                }
                Item {
                    width: 1
                    height: 3
                }
                Rectangle {
                    objectName: "minutesBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 16
                    height: column.modelData.height
                    radius: column.modelData.empty ? 0 : Math.min(5, height / 2)
                    color: column.modelData.empty ? VeltoColors.line : InsightsUi.color("teal")
                }
                Item {
                    width: 1
                    height: 6
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: column.modelData.weekday
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionRegular.pixelSize * 0.875
                    color: VeltoColors.muted
                    Accessible.ignored: true
                }
            }
        }
    }
}
