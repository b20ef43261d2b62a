import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One project location in the list: the building tile, its name, institution and place, the
// count of its projects, whether it has a point, and "Buka peta".
SoftCard {
    id: root

    // What the state's card() gives.
    property var card: ({})
    readonly property real tileSize: 44

    signal mapRequested

    innerPadding: Theme.spaceML
    tappable: true
    accessibleLabel: root.card.name ?? ""

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: root.tileSize
                Layout.preferredHeight: root.tileSize
                Layout.alignment: Qt.AlignTop // qmllint disable
                radius: Theme.radiusNote
                color: VeltoColors.tint(root.card.inactive ? VeltoColors.muted : VeltoColors.kraftDark)

                CenterIcon {
                    anchors.centerIn: parent
                    name: "location_city"
                    tone: root.card.inactive ? VeltoColors.muted : VeltoColors.kraftDark
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.card.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.sans(15.5, Font.DemiBold, 0)
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: root.card.institution ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Row {
                    visible: (root.card.place ?? "").length > 0
                    spacing: Theme.spaceXxs

                    CenterIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "place"
                        size: 14
                        tone: VeltoColors.faint
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.card.place ?? ""
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.helper
                    }
                }
            }
            Badge2 {
                Layout.alignment: Qt.AlignTop // qmllint disable
                text: root.card.projects ?? ""
                tone: CenterUi.tone(root.card.projectsTone ?? "muted")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.tileSize + Theme.spaceM
            spacing: Theme.spaceXs

            CenterIcon {
                name: root.card.point ? "gps_fixed" : "gps_off"
                size: 14
                tone: root.card.point ? VeltoColors.ok : VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.card.gpsText ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.card.point ? VeltoColors.ok : VeltoColors.muted
                font: Theme.caption
            }
            StatusPill {
                visible: root.card.inactive === true
                status: "inactive"
            }
            TextLinkButton {
                objectName: "locationMap_" + (root.card.name ?? "")
                text: "Buka peta"
                glyph: "map"
                onClicked: root.mapRequested()
            }
        }
    }
}
