import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One stored recording in the list; opens the live page while it is being captured.
SoftCard {
    id: root

    required property var item
    readonly property color tone: RecorderUi.tone(root.item.live ? "error" : "raspberry", VeltoColors.isDark)

    objectName: "recordingCard"
    cornerRadius: Theme.radiusCard
    innerPadding: Theme.spaceL
    tappable: true
    accessibleLabel: root.item.title
    onTapped: VeltoOneAppState.router.push(root.item.live ? "/recorder/live" : "/recorder/" + root.item.id)

    RowLayout {
        width: parent.width
        spacing: Theme.spaceL

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: Theme.sizeRowIcon + Theme.spaceXs
            height: Theme.sizeRowIcon + Theme.spaceXs
            radius: Theme.radiusControl
            color: VeltoColors.tint(root.tone, 0.12)
            Accessible.ignored: true

            KitIcon {
                anchors.centerIn: parent
                glyph: root.item.live ? "radio_button_checked" : "graphic_eq"
                tone: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.item.title
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: root.item.when
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            RowLayout {
                visible: root.item.place.length > 0
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "place"
                    size: Theme.sizeIconMini
                    tone: VeltoColors.faint
                }
                Label {
                    Layout.fillWidth: true
                    text: root.item.place
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.faint
                    elide: Text.ElideRight
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs
                visible: root.item.badges.length > 0

                Repeater {
                    model: root.item.badges

                    Badge2 {
                        required property var modelData

                        text: modelData.text
                        tone: RecorderUi.tone(modelData.tone, VeltoColors.isDark)
                    }
                }
            }
        }
    }
}
