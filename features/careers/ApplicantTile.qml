import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// One applicant in a list: initials or the selection mark, name, job, town and age, the stage
// and score badges, rating and CV, the next interview. A list of thousands makes one of these for
// each row in view: the parts are plain texts and rectangles placed by hand, as the kit's row and
// column layouts, badge and avatar would place and draw them, with no control or layout inside.
SoftCard {
    id: root

    required property var tile
    property bool selecting: false
    readonly property real avatarSize: 44

    // The kit's badge: a label in a colour on a tint of it, with a plain text in place of its
    // control.
    component Tag: Rectangle {
        id: tag

        property alias text: tagText.text
        property color tone: VeltoColors.info

        implicitWidth: tagText.implicitWidth + 14
        implicitHeight: tagText.implicitHeight + 6
        radius: Theme.radiusTag
        color: Theme.fade(tag.tone, VeltoColors.isDark ? 0.2 : 0.11)
        Accessible.role: Accessible.StaticText
        Accessible.name: tagText.text

        Text {
            id: tagText

            anchors.centerIn: parent
            width: Math.min(implicitWidth, Math.max(0, tag.width - 14))
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: tag.tone
            font: Theme.badgeLabel
            lineHeight: 1.2
        }
    }

    tappable: true
    longPressable: true
    tone: root.tile.selected ? VeltoColors.infoSoft : VeltoColors.surface
    accessibleLabel: root.tile.name
    implicitHeight: body.height + 2 * Theme.spaceM
    Accessible.checkable: root.selecting
    Accessible.checked: root.selecting && root.tile.selected

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusCard
        color: Theme.transparent
        border.width: Theme.sizeHairline
        border.color: root.tile.selected ? VeltoColors.info : VeltoColors.lineSoft
    }
    // The row: the mark at the top, the texts and the chevron centred on the row's height.
    Item {
        id: body

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        height: Math.ceil(Math.max(Theme.sizeTap, texts.height, chevron.visible ? chevron.implicitHeight : 0))

        // The initials on their tone, drawn as the kit's avatar draws them: an applicant has no
        // photo, so the avatar's picture, its round cut and their effects are not made.
        Rectangle {
            width: root.avatarSize
            height: root.avatarSize
            visible: !root.selecting
            radius: width / 2
            color: UiKit.avatarBackground(root.tile.initials, VeltoColors.isDark)
            Accessible.role: Accessible.Graphic
            Accessible.name: root.tile.initials

            Text {
                anchors.centerIn: parent
                text: root.tile.initials
                textFormat: Text.PlainText
                color: UiKit.avatarForeground(root.tile.initials, VeltoColors.isDark)
                font.pixelSize: root.avatarSize * 0.36
                font.weight: Font.Bold
                font.letterSpacing: -0.2
            }
        }
        KitIcon {
            width: Theme.sizeTap
            height: Theme.sizeTap
            visible: root.selecting
            glyph: root.tile.selected ? "check_circle" : "radio_button_unchecked"
            tone: root.tile.selected ? VeltoColors.info : VeltoColors.faint
            size: Theme.sizeIconLarge
        }
        Column {
            id: texts

            x: Theme.sizeTap + Theme.spaceM
            y: Math.round((body.height - texts.height) / 2)
            width: body.width - texts.x - (chevron.visible ? chevron.implicitWidth + Theme.spaceM : 0)
            spacing: Theme.spaceXxs

            // The name, the alumni badge right after it.
            Item {
                width: texts.width
                height: Math.ceil(Math.max(name.implicitHeight, alumni.visible ? alumni.implicitHeight : 0))

                Text {
                    id: name

                    y: Math.round((parent.height - name.implicitHeight) / 2)
                    width: Math.min(name.implicitWidth, parent.width - (alumni.visible ? alumni.width + 5 : 0))
                    text: root.tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: name.text
                }
                Tag {
                    id: alumni

                    x: Math.ceil(name.width) + 5
                    width: Math.ceil(alumni.implicitWidth)
                    height: Math.ceil(alumni.implicitHeight)
                    y: Math.round((parent.height - alumni.height) / 2)
                    visible: root.tile.alumni
                    text: "Alumni"
                    tone: VeltoColors.kraftDark
                }
            }
            Text {
                width: texts.width
                height: Math.ceil(implicitHeight)
                visible: root.tile.line !== ""
                text: root.tile.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Flow {
                width: texts.width
                height: Math.ceil(implicitHeight)
                spacing: Theme.spaceXs

                Tag {
                    text: root.tile.stageLabel
                    tone: root.tile.stageColor
                }
                Tag {
                    visible: root.tile.round !== ""
                    text: root.tile.round
                    tone: VeltoColors.info
                }
                Tag {
                    visible: root.tile.score !== ""
                    text: root.tile.score
                    tone: root.tile.scoreTone
                }
                // The star and the whole-number rating, read as one.
                Item {
                    visible: root.tile.rating !== ""
                    width: ratingText.x + ratingText.implicitWidth
                    height: Math.ceil(Math.max(star.implicitHeight, ratingText.implicitHeight))
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Rating " + root.tile.rating + " dari 5"

                    KitIcon {
                        id: star

                        y: Math.round((parent.height - star.implicitHeight) / 2)
                        glyph: "star"
                        size: Theme.sizeIconTiny
                        tone: VeltoColors.kraft
                    }
                    Text {
                        id: ratingText

                        x: star.implicitWidth + Theme.spaceXxs
                        y: Math.round((parent.height - ratingText.implicitHeight) / 2)
                        text: root.tile.rating
                        textFormat: Text.PlainText
                        font: Theme.sans(12, Font.Bold, 0)
                        color: VeltoColors.text
                        Accessible.ignored: true
                    }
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
            // The next interview: its icon and date centred on one line.
            Item {
                visible: root.tile.next !== ""
                width: nextDate.x + nextDate.implicitWidth
                height: Math.ceil(Math.max(nextIcon.implicitHeight, nextDate.implicitHeight))

                KitIcon {
                    id: nextIcon

                    y: Math.round((parent.height - nextIcon.implicitHeight) / 2)
                    glyph: "event"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.info
                }
                Text {
                    id: nextDate

                    x: nextIcon.implicitWidth + Theme.spaceXs
                    y: Math.round((parent.height - nextDate.implicitHeight) / 2)
                    text: root.tile.next
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.info
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        KitIcon {
            id: chevron

            x: body.width - chevron.implicitWidth
            y: Math.round((body.height - chevron.implicitHeight) / 2)
            visible: !root.selecting
            glyph: "chevron_right"
            tone: VeltoColors.faint
        }
    }
}
