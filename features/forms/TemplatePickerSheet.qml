pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Mulai dari templat": one tile per template; a tap closes the sheet with the template's id.
VeltoSheet {
    id: root

    property var templates: []
    readonly property int columns: root.width - 2 * Theme.spaceL > 560 ? 3 : 2

    objectName: "templatePicker"

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Mulai dari templat"
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Semua templat bisa diubah sesukamu."
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Flow {
            id: tiles

            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceM

            Repeater {
                model: root.templates

                SoftCard {
                    id: tile

                    required property var modelData

                    objectName: "template_" + modelData.id
                    width: (tiles.width - (root.columns - 1) * tiles.spacing) / root.columns
                    implicitHeight: Math.max(Theme.sizeHero - Theme.spaceXxl, tileColumn.implicitHeight + 2 * Theme.spaceL)
                    tappable: true
                    innerPadding: Theme.spaceL
                    tone: modelData.blank ? VeltoColors.tint(FormsLook.accent, 0.1) : VeltoColors.surface
                    accessibleLabel: modelData.name
                    onTapped: root.closeWith(tile.modelData.id)

                    ColumnLayout {
                        id: tileColumn

                        width: parent.width
                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: tile.modelData.icon
                            tone: FormsLook.accent
                        }
                        Label {
                            Layout.fillWidth: true
                            text: tile.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: tile.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
