pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The head of the team's day: who manages, the project (switchable with several), its place,
// the day and how many are present.
HeroCard {
    id: root

    required property TodayTabState today

    signal editProject
    signal switchProject
    signal pickDay

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            Badge2 {
                objectName: "roleBadge"
                text: root.today.roleBadge
                tone: Theme.textOnDark
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                id: editButton

                objectName: "editProject"
                visible: root.today.canEditProject
                implicitWidth: Theme.sizeTap
                implicitHeight: Theme.sizeTap
                text: "Ubah projek"
                Accessible.name: editButton.text
                ToolTip.visible: editButton.hovered
                ToolTip.text: editButton.text
                onClicked: root.editProject()
                // Return and Enter press it as Space does, as they press every button at the desk.
                Keys.onReturnPressed: event => ManageKit.pressFromKeys(editButton, event)
                Keys.onEnterPressed: event => ManageKit.pressFromKeys(editButton, event)
                contentItem: KitIcon {
                    glyph: "edit_location"
                    tone: Theme.textOnDark
                }
                background: Rectangle {
                    radius: width / 2
                    color: editButton.down ? Theme.darkFillPressed : (editButton.hovered ? Theme.darkFill : Theme.transparent)
                }
            }
        }
        AbstractButton {
            id: projectButton

            objectName: "projectName"
            Layout.fillWidth: true
            enabled: root.today.canSwitchProject
            text: root.today.projectName
            Accessible.role: root.today.canSwitchProject ? Accessible.Button : Accessible.StaticText
            Accessible.description: root.today.canSwitchProject ? "Ketuk untuk ganti projek" : ""
            onClicked: root.switchProject()
            // The expand mark follows the name itself, not the far end of the card.
            // Return and Enter press it as Space does, as they press every button at the desk.
            Keys.onReturnPressed: event => ManageKit.pressFromKeys(projectButton, event)
            Keys.onEnterPressed: event => ManageKit.pressFromKeys(projectButton, event)
            contentItem: RowLayout {
                spacing: Theme.spaceXs

                Label {
                    Layout.maximumWidth: projectButton.availableWidth - Theme.sizeIcon - Theme.spaceXs
                    text: projectButton.text
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: Theme.textOnDark
                    elide: Text.ElideRight
                }
                KitIcon {
                    objectName: "projectExpand"
                    visible: root.today.canSwitchProject
                    glyph: "expand_more"
                    tone: Theme.textOnDark
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
        Label {
            objectName: "locationLine"
            Layout.fillWidth: true
            text: root.today.locationLine
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: Theme.textOnDarkMuted
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            AbstractButton {
                id: dateChip

                objectName: "dateChip"
                text: root.today.dateLabel
                Accessible.name: root.today.dateSpoken
                onClicked: root.pickDay()
                padding: Theme.spaceS
                // Return and Enter press it as Space does, as they press every button at the desk.
                Keys.onReturnPressed: event => ManageKit.pressFromKeys(dateChip, event)
                Keys.onEnterPressed: event => ManageKit.pressFromKeys(dateChip, event)
                contentItem: RowLayout {
                    spacing: Theme.spaceXs

                    KitIcon {
                        glyph: "event"
                        size: Theme.sizeIconSmall
                        tone: Theme.textOnDark
                    }
                    Label {
                        text: dateChip.text
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: Theme.textOnDark
                    }
                    KitIcon {
                        glyph: "expand_more"
                        size: Theme.sizeIconSmall
                        tone: Theme.textOnDark
                    }
                }
                background: Rectangle {
                    radius: Theme.radiusPill
                    color: Theme.darkFill
                }
            }
            Label {
                objectName: "presentLine"
                Layout.fillWidth: true
                text: root.today.presentLine
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: Theme.textOnDark
                horizontalAlignment: Text.AlignRight
            }
        }
        Rectangle {
            objectName: "presentBar"
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: Theme.darkFill

            Rectangle {
                width: parent.width * root.today.presentRatio
                height: parent.height
                radius: parent.radius
                color: Theme.successOnDark
            }
        }
    }
}
