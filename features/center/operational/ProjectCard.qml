import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One project in the list: the priority bar, name and description with the status, then the
// priority, the deadline (red when late) and the member count.
SoftCard {
    id: root

    // What ProjectsState.card gives for the row.
    property var card: ({})

    tappable: true
    innerPadding: Theme.spaceL
    accessibleLabel: root.card.title ?? ""

    ColumnLayout {
        id: body

        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.alignment: Qt.AlignTop // qmllint disable
                implicitWidth: Theme.spaceXs
                implicitHeight: 34
                radius: width / 2
                color: CenterUi.statusColor(root.card.priority ?? "")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.card.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.card.description ?? ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
            }
            StatusPill {
                Layout.alignment: Qt.AlignTop // qmllint disable
                status: root.card.status ?? ""
            }
        }
        // Items stand wider apart than wrapped lines: the flow's spacing is the line gap and each
        // item carries the rest of the item gap on its right.
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS

            Repeater {
                model: [
                    {
                        "icon": "flag",
                        "text": root.card.priorityText ?? "",
                        "tone": CenterUi.statusColor(root.card.priority ?? "")
                    },
                    {
                        "icon": "event",
                        "text": root.card.deadline ?? "",
                        "tone": root.card.overdue ? VeltoColors.bad : VeltoColors.muted
                    },
                    {
                        "icon": "group",
                        "text": root.card.members ?? "",
                        "tone": VeltoColors.muted
                    }
                ]

                delegate: Row {
                    id: meta

                    required property var modelData

                    spacing: Theme.spaceXs
                    rightPadding: Theme.spaceS

                    CenterIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: meta.modelData.icon
                        tone: meta.modelData.tone
                        size: Theme.sizeIconTiny - 1
                        Accessible.ignored: true
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: meta.modelData.text
                        textFormat: Text.PlainText
                        color: meta.modelData.tone
                        font: Theme.sans(12.5, Font.DemiBold, 0)
                    }
                }
            }
        }
    }
}
