import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// One trip in a list: the transport in the status colour, title, destination, status and the
// dates, budget, companions, requester and code.
SoftCard {
    id: root

    // What the list state makes of the record (tripCard).
    property var card: ({})

    tappable: true
    // The card's own padding frames the content, and its height follows the content's.
    innerPadding: Theme.spaceL
    accessibleLabel: (root.card.title ?? "") + ", " + (root.card.statusLabel ?? "")

    ColumnLayout {
        id: content

        objectName: "tripCardBody"
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42
                radius: Theme.radiusNote
                color: VeltoColors.tint(root.card.statusColor ?? VeltoColors.muted)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.card.icon ?? "commute"
                    tone: root.card.statusColor ?? VeltoColors.muted
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: root.card.title ?? "—"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Text {
                    Layout.fillWidth: true
                    text: root.card.destination ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
            TripStatusPill {
                status: root.card.status ?? ""
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Repeater {
                model: [["event", root.card.dates], ["payments", root.card.budget], ["group", root.card.participants], ["person", root.card.requester], ["tag", root.card.code]].filter(item => item[0] !== "group" || (item[1] ?? "").length > 0) // qmllint disable

                delegate: Row {
                    required property var modelData

                    spacing: Theme.spaceXs

                    KitIcon {
                        glyph: parent.modelData[0]
                        size: 14
                        tone: VeltoColors.faint
                    }
                    Text {
                        text: parent.modelData[1] ?? ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: Theme.sans(12.5, Font.Normal, 0)
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
}
