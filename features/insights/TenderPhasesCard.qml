import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// Where the package stands from plan to result, step by step, with the system and time of each
// step; a plan and its tender are one record.
CardSection {
    id: root

    required property TenderDetailState detail

    visible: root.detail.phases.length > 0
    title: "Tahap paket"

    Repeater {
        model: root.detail.phases

        Item {
            id: step

            required property var modelData

            width: parent ? parent.width : 0
            implicitHeight: stepRow.implicitHeight + Theme.spaceS

            Rectangle {
                anchors.fill: parent
                color: Theme.transparent
                Accessible.role: Accessible.StaticText
                Accessible.name: step.modelData.access
            }
            RowLayout {
                id: stepRow

                y: Theme.spaceXs
                width: parent.width
                spacing: Theme.spaceS

                KitIcon {
                    Layout.alignment: Qt.AlignTop
                    glyph: step.modelData.icon
                    size: Theme.sizeIconMedium
                    tone: InsightsUi.color(step.modelData.tone)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: step.modelData.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.sans(13.5, step.modelData.current ? Font.ExtraBold : Font.DemiBold, 0)
                        color: step.modelData.current || step.modelData.reached ? VeltoColors.text : VeltoColors.muted
                        Accessible.ignored: true
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: step.modelData.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: VeltoColors.muted
                        Accessible.ignored: true
                    }
                }
                IconToolButton {
                    visible: step.modelData.url.length > 0
                    glyph: "open_in_new"
                    iconSize: 18
                    tooltip: step.modelData.openTip
                    onClicked: root.detail.openLink(step.modelData.url)
                }
            }
        }
    }
    Label {
        width: parent ? parent.width : 0
        topPadding: Theme.spaceXs
        text: "Rencana di SiRUP dan tender di SPSE untuk paket yang sama digabung dalam satu rekaman — tidak muncul atau dinotifikasi dua kali."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.labelSmall.pixelSize
        color: VeltoColors.muted
    }
}
