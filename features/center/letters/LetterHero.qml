pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The head of a letter: direction, status, subject, number, chips and signing progress.
HeroCard {
    id: root

    required property var hero
    required property string status

    signal numberCopied

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.hero.direction
                textFormat: Text.PlainText
                font: Theme.groupLabel
                color: VeltoColors.kraft
            }
            // The pill's tint is made for a light page: on the dark hero it stands on the
            // page's colour, or grey statuses ("Draf", "Arsip") all but vanish.
            Rectangle {
                implicitWidth: heroPill.implicitWidth
                implicitHeight: heroPill.implicitHeight
                radius: heroPill.radius
                color: VeltoColors.surface

                LetterStatusPill {
                    id: heroPill

                    anchors.fill: parent
                    status: root.status
                }
            }
        }
        Label {
            objectName: "heroSubject"
            Layout.fillWidth: true
            text: root.hero.subject
            textFormat: Text.PlainText
            font: Theme.headlineSmall
            color: Theme.textOnDark
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "heroNumber"
            Layout.fillWidth: true
            text: root.hero.number.length > 0 ? root.hero.number : "Nomor dipesan saat finalisasi"
            textFormat: Text.PlainText
            font: Theme.tabular(Theme.titleMediumBold)
            color: Theme.textOnDarkMuted

            TapHandler {
                onLongPressed: {
                    if (root.hero.number.length > 0) {
                        LettersUi.copyText(root.hero.number);
                        root.numberCopied();
                    }
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.hero.chips

                delegate: Rectangle {
                    id: chip

                    required property var modelData

                    // From the text's own width: the row's width follows the chip's, so it cannot size it.
                    width: Math.min(Theme.sizeIconTiny + Theme.spaceXxs + chipText.implicitWidth + 2 * Theme.spaceS, Theme.sizeColumnWidth * 0.7)
                    height: chipRow.implicitHeight + Theme.spaceXs * 2
                    radius: Theme.radiusPill
                    color: Theme.darkFill

                    Row {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: Theme.spaceXxs

                        CenterIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.icon
                            size: Theme.sizeIconTiny
                            tone: Theme.textOnDarkMuted
                        }
                        Label {
                            id: chipText

                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, chip.width - 2 * Theme.spaceS - Theme.sizeIconTiny - Theme.spaceXxs)
                            text: chip.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: Theme.textOnDark
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        RowLayout {
            visible: root.hero.signers > 0
            Layout.fillWidth: true
            spacing: Theme.spaceS
            Accessible.role: Accessible.StaticText
            Accessible.name: root.hero.signed + " dari " + root.hero.signers + " tanda tangan"

            // The share signed, in kraft on a faint track of the hero.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.spaceXs
                radius: height / 2
                color: Theme.darkFillStrong

                Rectangle {
                    objectName: "heroProgressFill"
                    width: parent.width * Math.max(0, Math.min(1, root.hero.signed / Math.max(1, root.hero.signers)))
                    height: parent.height
                    radius: height / 2
                    color: VeltoColors.kraft
                }
            }
            Label {
                objectName: "heroProgress"
                text: root.hero.signed + "/" + root.hero.signers + " TTD"
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.textOnDark
            }
        }
    }
}
