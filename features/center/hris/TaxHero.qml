import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The head of a tax record: type and period, the amount and its calculation, the counterparty,
// the payment and reporting figures and the due date.
HeroCard {
    id: root

    // {tag, icon, overdue, amount, calc, counterparty, pay, rep, payDone, repDone, due}
    property var hero: ({})

    // The hero is as wide as the page gives it: the tag's cap follows that width, so the width
    // must not follow the content back (that was a polish loop that left the hero at its content's
    // width and the tag cut to "P…").
    implicitWidth: 0

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            // The tag is as wide as its text, up to three quarters of the card. Its width comes
            // from the text's measure, never from the label inside it: an elided label reports a
            // narrower size, which shrank the tag again (a polish loop beside "Terlambat").
            TextMetrics {
                id: tagMeasure

                font: Theme.eyebrow
                text: root.hero.tag ?? ""
            }
            Rectangle {
                Layout.maximumWidth: root.availableWidth * 0.75
                Layout.preferredWidth: tagIcon.width + Theme.spaceXs + Math.ceil(tagMeasure.advanceWidth) + 1 + 2 * Theme.spaceS
                implicitHeight: tag.implicitHeight + Theme.spaceXs
                radius: Theme.radiusTag
                color: VeltoColors.tint(Theme.textOnDark, 0.12)

                KitIcon {
                    id: tagIcon

                    x: Theme.spaceS
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: root.hero.icon ?? ""
                    size: Theme.sizeIconTiny
                    tone: Theme.textOnDark
                }
                Label {
                    id: tag

                    objectName: "taxTag"
                    anchors.left: tagIcon.right
                    anchors.leftMargin: Theme.spaceXs
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spaceS
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.hero.tag ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.eyebrow
                    color: Theme.textOnDark
                }
            }
            Badge2 {
                visible: root.hero.overdue === true
                text: "Terlambat"
                tone: VeltoColors.bad
            }
        }
        Label {
            objectName: "taxAmount"
            text: root.hero.amount ?? ""
            textFormat: Text.PlainText
            font: Theme.sans(32, Font.ExtraBold, -1)
            color: Theme.textOnDark
        }
        Label {
            visible: (root.hero.calc ?? "").length > 0
            text: root.hero.calc ?? ""
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: Theme.textOnDark
            opacity: 0.7
        }
        Label {
            visible: (root.hero.counterparty ?? "").length > 0
            Layout.fillWidth: true
            text: root.hero.counterparty ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.listTitle
            color: Theme.textOnDark
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceL

            Repeater {
                model: [["Setor", root.hero.pay, root.hero.payDone], ["Lapor", root.hero.rep, root.hero.repDone]]

                delegate: RowLayout {
                    id: figure

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: figure.modelData[2] ? "check_circle" : "schedule"
                        tone: figure.modelData[2] ? VeltoColors.ok : VeltoColors.warn
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            text: figure.modelData[0]
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: Theme.textOnDark
                            opacity: 0.72
                        }
                        Label {
                            text: figure.modelData[1] ?? ""
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: figure.modelData[2] ? VeltoColors.ok : VeltoColors.warn
                        }
                    }
                }
            }
        }
        RowLayout {
            visible: (root.hero.due ?? "").length > 0
            Layout.topMargin: Theme.spaceXs
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "calendar_today"
                size: Theme.sizeIconTiny
                tone: root.hero.overdue ? VeltoColors.bad : Theme.textOnDark
            }
            Label {
                text: root.hero.due ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: root.hero.overdue ? VeltoColors.bad : Theme.textOnDark
            }
        }
    }
}
