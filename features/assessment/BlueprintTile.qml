import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One test or practice as a card: its mode, title, best score, facts and attempts left.
SoftCard {
    id: root

    required property var tile
    readonly property color modeTone: AsmStyle.modeColor(root.tile.mode, VeltoColors.isDark)

    tappable: true
    innerPadding: Theme.spaceL
    accessibleLabel: root.tile.title
    objectName: "blueprintTile"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: Theme.radiusControl
                color: VeltoColors.tint(root.modeTone, 0.12)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: AsmStyle.modeGlyph(root.tile.mode)
                    tone: root.modeTone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    text: root.tile.modeLabel
                    textFormat: Text.PlainText
                    font: Theme.badgeLabel
                    color: root.modeTone
                }
                Label {
                    Layout.fillWidth: true
                    text: root.tile.title
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                visible: root.tile.hasBest
                spacing: 0

                Label {
                    Layout.alignment: Qt.AlignRight
                    text: root.tile.best
                    textFormat: Text.PlainText
                    font: Theme.headlineSmall
                    color: root.tile.bestPassed ? VeltoColors.ok : VeltoColors.text
                }
                Label {
                    Layout.alignment: Qt.AlignRight
                    text: "terbaik"
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Repeater {
                model: [["signal_cellular_alt", root.tile.level], ["format_list_numbered", root.tile.items], ["timer", root.tile.duration], ["flag", root.tile.pass]]

                Row {
                    required property var modelData

                    spacing: Theme.spaceXxs

                    KitIcon {
                        glyph: modelData[0]
                        size: Theme.sizeIconTiny
                        tone: VeltoColors.faint
                    }
                    Label {
                        text: modelData[1]
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitIcon {
                glyph: root.tile.canStart ? "replay" : "lock_clock"
                size: Theme.sizeIconTiny
                tone: root.tile.canStart ? VeltoColors.muted : VeltoColors.warn
            }
            Label {
                Layout.fillWidth: true
                text: root.tile.quota
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: root.tile.canStart ? VeltoColors.muted : VeltoColors.warn
            }
            TierChip {
                tier: root.tile.bestTier
            }
        }
    }
}
