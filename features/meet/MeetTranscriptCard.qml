pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The transcript card of the results: line count, server state, speakers, job and host buttons.
SoftCard {
    id: root

    property var card: ({})
    property bool busy: false
    readonly property color tint: root.card.ok ? VeltoColors.ok : VeltoColors.warn

    signal toggle
    signal transcribe

    objectName: "transcriptCard"
    innerPadding: Theme.spaceL
    tone: VeltoColors.tint(root.tint, 0.08)

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: "graphic_eq"
                tone: root.tint
            }
            Label {
                objectName: "transcriptHeading"
                text: root.card.heading ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
        }
        Label {
            objectName: "transcriptState"
            text: root.card.state ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.note ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.card.speakers ?? []

                delegate: Pill {
                    required property string modelData

                    text: modelData
                    tone: UiKit.Info
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.serviceError ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.bad
        }
        Label {
            objectName: "jobLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.jobLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: root.card.jobBad ? VeltoColors.bad : VeltoColors.muted
        }
        Flow {
            Layout.fillWidth: true
            visible: root.card.controls === true
            spacing: Theme.spaceS

            KitButton {
                objectName: "toggleTranscription"
                text: root.card.toggleLabel ?? ""
                enabled: !root.busy
                onClicked: root.toggle()
            }
            KitButton {
                objectName: "transcribeRecording"
                visible: root.card.showTranscribe === true
                text: root.card.transcribeLabel ?? ""
                enabled: !root.busy
                onClicked: root.transcribe()
            }
        }
    }
}
