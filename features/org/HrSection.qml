pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A section of the HR summary: its title and one card of bars ({name, count, fraction}) or of
// two-sided lines ({left, right}).
ColumnLayout {
    id: root

    property string title
    property var rows: []
    property var lines: []

    Layout.fillWidth: true
    spacing: 0

    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceXxlXxxl
        padBottom: Theme.spaceSM
        title: root.title
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            // Bars keep their own room above and below.
            spacing: root.rows.length > 0 ? 0 : Theme.spaceXs

            Repeater {
                model: root.rows

                RowLayout {
                    id: bar

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceCaptionGap
                    Layout.bottomMargin: Theme.spaceCaptionGap
                    spacing: Theme.spaceS
                    Accessible.role: Accessible.StaticText
                    Accessible.name: bar.modelData.name + ": " + bar.modelData.count

                    Label {
                        Layout.preferredWidth: Theme.sizeLockedLabelColumn
                        text: bar.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.text
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: Theme.spaceS
                        radius: Theme.radiusTag
                        color: VeltoColors.paper2

                        Rectangle {
                            width: parent.width * bar.modelData.fraction
                            height: parent.height
                            radius: parent.radius
                            color: VeltoColors.kraft
                        }
                    }
                    Label {
                        Layout.preferredWidth: Theme.sizeIconLarge
                        horizontalAlignment: Text.AlignRight
                        text: bar.modelData.count
                        textFormat: Text.PlainText
                        font: Theme.tabular(Theme.count)
                        color: VeltoColors.text
                    }
                }
            }
            Repeater {
                model: root.lines

                HrLine {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
