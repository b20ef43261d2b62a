import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The options of a poll: choice rows to tap, or result rows with their shares.
Column {
    id: root

    required property PollDetailState detail

    signal votersAsked(var row)

    spacing: Theme.spaceS

    Repeater {
        model: root.detail.showResults ? [] : root.detail.rows

        // A button, so that a choice is reached with Tab and chosen with Space or Enter as well
        // as with the pointer, and the window's focus ring shows where the keyboard is.
        AbstractButton {
            id: choice

            required property var modelData
            readonly property bool selected: choice.modelData.selected

            objectName: "pollChoice_" + choice.modelData.index
            width: root.width
            padding: Theme.spaceM
            hoverEnabled: true
            Accessible.role: root.detail.multi ? Accessible.CheckBox : Accessible.RadioButton
            Accessible.name: choice.modelData.text
            Accessible.checkable: true
            Accessible.checked: choice.selected
            Accessible.onPressAction: root.detail.toggle(choice.modelData.index)
            Keys.onReturnPressed: choice.clicked()
            Keys.onEnterPressed: choice.clicked()
            onClicked: root.detail.toggle(choice.modelData.index)

            background: Rectangle {
                radius: Theme.radiusCard
                color: choice.selected ? Theme.fade(Theme.accent, 0.1) : choice.hovered ? VeltoColors.surface2 : VeltoColors.surface
                border.width: choice.selected ? 1.6 : 1
                border.color: choice.selected ? Theme.accent : VeltoColors.line

                Behavior on color  {
                    ColorAnimation {
                        duration: Theme.motionNormal
                    }
                }
            }
            contentItem: RowLayout {
                spacing: Theme.spaceS

                KitIcon {
                    glyph: root.detail.multi ? (choice.selected ? "check_box" : Theme.iconCheckbox) : (choice.selected ? "radio_button_checked" : "radio_button_unchecked")
                    tone: choice.selected ? Theme.accent : VeltoColors.faint
                }
                Label {
                    Layout.fillWidth: true
                    text: choice.modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    font.italic: choice.modelData.isOther
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    Repeater {
        model: root.detail.showResults ? root.detail.rows : []

        Rectangle {
            id: result

            required property var modelData
            readonly property color tone: result.modelData.tone === "accent" ? Theme.accent : result.modelData.tone === "kraft" ? VeltoColors.kraft : VeltoColors.info

            objectName: "pollResult_" + result.modelData.index
            width: root.width
            implicitHeight: resultRow.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusCard
            clip: true
            color: VeltoColors.surface
            border.width: 1
            border.color: result.modelData.mine ? Theme.accent : VeltoColors.line
            Accessible.role: result.modelData.hasVoters ? Accessible.Button : Accessible.StaticText
            Accessible.name: result.modelData.accessible
            Accessible.onPressAction: if (result.modelData.hasVoters)
                root.votersAsked(result.modelData)
            // A row with voters to list is reached with Tab and opened with Enter or Space too.
            activeFocusOnTab: result.modelData.hasVoters
            Keys.onReturnPressed: root.votersAsked(result.modelData)
            Keys.onEnterPressed: root.votersAsked(result.modelData)
            Keys.onSpacePressed: root.votersAsked(result.modelData)

            Rectangle {
                id: bar

                height: parent.height
                radius: parent.radius
                color: Theme.fade(result.tone, 0.16)
                width: 0
                Component.onCompleted: bar.width = Qt.binding(() => result.width * result.modelData.fill)

                Behavior on width  {
                    NumberAnimation {
                        duration: Theme.motionReduced ? 0 : 800
                        easing.type: Easing.OutCubic
                    }
                }
            }
            RowLayout {
                id: resultRow

                anchors.fill: parent
                anchors.margins: Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    visible: result.modelData.mine
                    glyph: "check_circle"
                    tone: Theme.accent
                }
                Label {
                    Layout.fillWidth: true
                    text: result.modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    font.weight: result.modelData.leading ? Font.ExtraBold : Font.DemiBold
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Row {
                    spacing: -Theme.spaceXs

                    Repeater {
                        model: result.modelData.voters.slice(0, 3)

                        PersonAvatar {
                            required property var modelData

                            person: modelData
                            size: 20
                        }
                    }
                }
                Label {
                    text: result.modelData.figure + "%"
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: result.tone
                }
                Label {
                    visible: result.modelData.votes >= 0
                    text: "  " + result.modelData.votes
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
            TapHandler {
                enabled: result.modelData.hasVoters
                onTapped: root.votersAsked(result.modelData)
            }
            // The window's focus ring follows controls only; the row, clipped to its corners,
            // rings itself inside its edge.
            Rectangle {
                anchors.fill: parent
                visible: result.activeFocus
                radius: parent.radius
                color: Theme.transparent
                border.width: Theme.sizeFocusRing
                border.color: Theme.focusRing
            }
        }
    }
}
