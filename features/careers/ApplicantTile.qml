import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One applicant in a list: initials or the selection mark, name, job, town and age, the stage
// and score badges, rating and CV, the next interview.
SoftCard {
    id: root

    required property var tile
    property bool selecting: false

    tappable: true
    longPressable: true
    tone: root.tile.selected ? VeltoColors.infoSoft : VeltoColors.surface
    accessibleLabel: root.tile.name
    implicitHeight: body.implicitHeight + 2 * Theme.spaceM
    Accessible.checkable: root.selecting
    Accessible.checked: root.selecting && root.tile.selected

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusCard
        color: Theme.transparent
        border.width: Theme.sizeHairline
        border.color: root.tile.selected ? VeltoColors.info : VeltoColors.lineSoft
    }
    RowLayout {
        id: body

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceM

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.sizeTap
            implicitHeight: Theme.sizeTap

            AvatarCircle {
                anchors.centerIn: parent
                visible: !root.selecting
                size: Theme.sizeTap
                initials: root.tile.initials
            }
            KitIcon {
                anchors.centerIn: parent
                visible: root.selecting
                glyph: root.tile.selected ? "check_circle" : "radio_button_unchecked"
                tone: root.tile.selected ? VeltoColors.info : VeltoColors.faint
                size: Theme.sizeIconLarge
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: root.tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Badge2 {
                    visible: root.tile.alumni
                    text: "Alumni"
                    tone: VeltoColors.kraftDark
                }
            }
            Label {
                Layout.fillWidth: true
                visible: root.tile.line !== ""
                text: root.tile.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Badge2 {
                    text: root.tile.stageLabel
                    tone: root.tile.stageColor
                }
                Badge2 {
                    visible: root.tile.round !== ""
                    text: root.tile.round
                    tone: VeltoColors.info
                }
                Badge2 {
                    visible: root.tile.score !== ""
                    text: root.tile.score
                    tone: root.tile.scoreTone
                }
                Label {
                    visible: root.tile.rating !== ""
                    text: "★ " + root.tile.rating
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.kraft
                    Accessible.name: "Rating " + root.tile.rating + " dari 5"
                }
                KitIcon {
                    visible: root.tile.hasCv
                    glyph: "picture_as_pdf"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.muted
                    Accessible.ignored: false
                    Accessible.name: "Ada CV"
                }
            }
            RowLayout {
                visible: root.tile.next !== ""
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "event"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.info
                }
                Label {
                    text: root.tile.next
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.info
                }
            }
        }
        KitIcon {
            visible: !root.selecting
            glyph: "chevron_right"
            tone: VeltoColors.faint
        }
    }
}
