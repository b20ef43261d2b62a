import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One percentage bar of a question summary: label, count and percent over a filled track.
ColumnLayout {
    id: root

    required property var bar
    property color tone: FormsLook.accent

    spacing: Theme.spaceXs
    Accessible.role: Accessible.StaticText
    Accessible.name: root.bar.a11y

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.bar.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium
            color: VeltoColors.text
            Accessible.ignored: true
        }
        Label {
            text: String(root.bar.count)
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.text
            Accessible.ignored: true
        }
        Label {
            Layout.preferredWidth: Theme.sizeTap
            horizontalAlignment: Text.AlignRight
            text: root.bar.percent
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            Accessible.ignored: true
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spaceS
        implicitHeight: Theme.spaceS + 2
        radius: height / 2
        color: VeltoColors.tint(root.tone, 0.12)

        Rectangle {
            width: parent.width * root.bar.fraction
            height: parent.height
            radius: height / 2
            color: root.tone

            Behavior on width {
                NumberAnimation {
                    duration: Motion.duration(700)
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
