import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The inclusive-language warnings of a posting in one amber box, read out as one block.
Rectangle {
    id: root

    required property var warnings

    implicitHeight: noteRow.implicitHeight + 2 * Theme.spaceM
    radius: Theme.spaceM
    color: VeltoColors.warnSoft
    border.width: 1
    border.color: VeltoColors.tint(VeltoColors.warn, 0.25)
    Accessible.role: Accessible.StaticText
    Accessible.name: "Periksa standar inklusif VELTO. " + root.warnings.join(". ")

    RowLayout {
        id: noteRow

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceS + Theme.spaceXxs

        // The people-group icon ("diversity_3" is not in the bundled icon font, whose ligature
        // would fail and set the name out as a word).
        KitIcon {
            objectName: "inclusivityIcon"
            Layout.alignment: Qt.AlignTop
            glyph: "groups"
            size: 20
            tone: VeltoColors.warn
            Accessible.ignored: true
        }
        ColumnLayout {
            objectName: "inclusivityText"
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: "Periksa standar inklusif VELTO"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: CareersUi.tone("noteTitle", VeltoColors.isDark)
                Accessible.ignored: true
            }
            // A positioner, not the layout: the lines change with every check of the text, and a
            // Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: warningLines

                Layout.fillWidth: true
                visible: lines.count > 0

                Repeater {
                    id: lines

                    model: root.warnings

                    Label {
                        required property string modelData

                        width: warningLines.width
                        text: "• " + modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.sans(13, Font.Normal, 0)
                        lineHeight: 1.35
                        color: CareersUi.tone("noteLine", VeltoColors.isDark)
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
