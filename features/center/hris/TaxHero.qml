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

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            // The tag is as wide as its text, up to three quarters of the card; the text is
            // anchored inside it, so its width never feeds back into the tag's.
            Rectangle {
                Layout.maximumWidth: parent.width * 0.75
                Layout.preferredWidth: tagIcon.width + Theme.spaceXs + tag.implicitWidth + 2 * Theme.spaceS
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
            font: Theme.heading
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
