import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The road of the application: five circles joined by thin connectors, the passed ones filled
// with a check mark, the current one filled with its own icon; a stage off the road (rejected,
// talent pool) is named under the unreached circles. Read as one text.
Column {
    id: root

    // {steps, off, spoken} of the applicant state.
    required property var track
    readonly property var steps: root.track.steps ?? []
    readonly property real circle: 26

    spacing: Theme.spaceS
    Accessible.role: Accessible.StaticText
    Accessible.name: root.track.spoken ?? ""

    Item {
        width: root.width
        height: root.circle

        Repeater {
            model: root.steps

            Item {
                id: step

                required property var modelData
                required property int index
                readonly property real gap: (root.width - root.circle) / Math.max(1, root.steps.length - 1)

                x: step.index * step.gap
                width: root.circle
                height: root.circle
                Accessible.ignored: true

                Rectangle {
                    visible: !step.modelData.last
                    x: root.circle
                    anchors.verticalCenter: parent.verticalCenter
                    width: step.gap - root.circle
                    height: 2
                    color: step.modelData.connector ?? VeltoColors.line
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: step.modelData.reached ? step.modelData.fill : VeltoColors.paper2

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: step.modelData.glyph
                        size: 14
                        tone: step.modelData.ink
                    }
                }
            }
        }
    }
    Item {
        width: root.width
        height: labelMetrics.height

        Label {
            id: labelMetrics

            visible: false
            text: "Ag"
            font: Theme.caption
        }
        Repeater {
            model: root.steps

            Label {
                id: name

                required property var modelData
                required property int index
                readonly property real gap: (root.width - root.circle) / Math.max(1, root.steps.length - 1)
                readonly property real room: Math.min(name.gap, root.width / root.steps.length)

                // First label at the left edge, last at the right edge, the others centred
                // under their circles; each kept to its share of the row.
                width: name.room
                x: name.index === 0 ? 0 : (name.modelData.last ? root.width - name.room : name.index * name.gap + root.circle / 2 - name.room / 2)
                horizontalAlignment: name.index === 0 ? Text.AlignLeft : (name.modelData.last ? Text.AlignRight : Text.AlignHCenter)
                text: name.modelData.label
                textFormat: Text.PlainText
                font: Theme.sans(10.5, name.modelData.current ? Font.ExtraBold : Font.Medium, 0)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                elide: Text.ElideNone
                maximumLineCount: 1
                color: name.modelData.current ? VeltoColors.text : VeltoColors.muted
                Accessible.ignored: true
            }
        }
    }
    Row {
        visible: (root.track.off?.label ?? "") !== ""
        spacing: Theme.spaceXs
        Accessible.ignored: true

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.track.off?.glyph ?? ""
            size: 16
            tone: root.track.off?.color ?? VeltoColors.muted
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.track.off?.label ?? ""
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: root.track.off?.color ?? VeltoColors.muted
        }
    }
}
