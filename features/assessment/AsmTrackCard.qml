pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The shown track: its name, units, description, levels and material progress.
SoftCard {
    id: root

    required property var track
    readonly property color tone: AsmStyle.trackColor(root.track.id ?? "", VeltoColors.isDark)

    objectName: "asmTrackCard"
    tappable: true
    innerPadding: Theme.spaceL
    accessibleLabel: root.track.name ?? ""

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: Theme.sizeRowIcon
                implicitHeight: Theme.sizeRowIcon
                radius: Theme.radiusControl
                color: VeltoColors.tint(root.tone, 0.12)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "menu_book"
                    tone: root.tone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: root.track.name ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    text: root.track.units ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitIcon {
                glyph: "chevron_right"
                tone: VeltoColors.faint
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.track.description ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS
            visible: (root.track.levels ?? []).length > 0

            Repeater {
                model: root.track.levels ?? []

                delegate: Pill {
                    required property string modelData

                    text: modelData
                    background: VeltoColors.tint(root.tone, VeltoColors.isDark ? 0.16 : 0.10)
                    foreground: root.tone
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: "Progres materi"
                font: Theme.caption
                color: VeltoColors.muted
            }
            Label {
                text: root.track.progressLine ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.text
            }
        }
        ThinProgress {
            Layout.fillWidth: true
            value: root.track.progress ?? 0
            tone: root.tone
            barHeight: 6
        }
    }
}
