import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The posting's texts as headings, sub-headings, bullets and paragraphs, then the salary line.
SoftCard {
    id: root

    required property var lines
    required property string salary

    implicitHeight: column.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceXs

        // A positioner, not the layout: the lines are made anew with every reload of the job,
        // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
        // being destroyed (a crash).
        Column {
            id: lines

            Layout.fillWidth: true
            visible: lineRepeater.count > 0
            spacing: Theme.spaceXs

            Repeater {
                id: lineRepeater

                model: root.lines

                Item {
                    id: line

                    required property var modelData
                    required property int index

                    // A heading or sub-heading after the first line keeps a gap above it.
                    readonly property real gap: line.index > 0 && (line.modelData.kind === "heading" || line.modelData.kind === "sub") ? Theme.spaceS : 0

                    width: lines.width
                    implicitHeight: line.gap + lineRow.implicitHeight

                    RowLayout {
                        id: lineRow

                        y: line.gap
                        width: parent.width
                        spacing: Theme.spaceS

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: Theme.spaceS
                            visible: line.modelData.kind === "bullet"
                            width: Theme.spaceXs + 1
                            height: width
                            radius: width / 2
                            color: Theme.accent
                        }
                        Label {
                            Layout.fillWidth: true
                            text: line.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: line.modelData.kind === "heading" ? Theme.titleMediumBold : (line.modelData.kind === "sub" ? Theme.titleSmall : Theme.bodyMedium)
                            color: VeltoColors.text
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceS

            KitIcon {
                glyph: "payments"
                size: Theme.sizeIconSmall
                tone: VeltoColors.kraftDark
            }
            Label {
                Layout.fillWidth: true
                text: root.salary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.labelLarge
                color: VeltoColors.text
            }
        }
    }
}
