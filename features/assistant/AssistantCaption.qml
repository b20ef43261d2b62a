import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The caption bubble: who speaks and what is said; a tap opens the transcript.
AbstractButton {
    id: root

    required property var view

    signal opened

    objectName: "assistantCaption"
    // The name and the words keep clear of the border: the button lays its content out inside
    // its padding (positions set on the content itself are overridden).
    padding: Theme.spaceM
    implicitHeight: body.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: root.view.captionName + ": " + root.view.caption
    Accessible.description: "buka transkrip"
    onClicked: root.opened()
    // Another speaker or another sentence fades in; with reduced motion it is there at once.
    readonly property string key: root.view.captionName + "|" + root.view.caption
    onKeyChanged: if (!Motion.reduced)
        fade.restart()

    NumberAnimation {
        id: fade

        target: body
        property: "opacity"
        from: 0
        to: 1
        duration: 200
    }

    background: Rectangle {
        radius: Theme.radiusCard
        color: VeltoColors.surface
        border.width: 1
        border.color: root.view.captionBorder
    }
    contentItem: Column {
        id: body

        spacing: Theme.spaceXs
        opacity: 1

        Row {
            spacing: Theme.spaceXs

            Text {
                text: root.view.captionName
                textFormat: Text.PlainText
                font.family: Theme.titleMediumBold.family
                font.weight: Font.ExtraBold
                color: root.view.captionInk
            }
            KitIcon {
                glyph: "open_in_full"
                size: Theme.spaceM
                tone: VeltoColors.ink3
            }
        }
        Text {
            objectName: "assistantCaptionText"
            width: body.width
            text: root.view.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
    }
}
