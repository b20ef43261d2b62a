pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A verified letter: the green head, its document data, who signed it and its versions.
Column {
    id: root

    required property var view

    spacing: Theme.spaceML

    HeroCard {
        width: parent.width
        innerPadding: Theme.spaceXl
        startColor: LettersUi.verifiedHero(false)
        endColor: LettersUi.verifiedHero(true)

        ColumnLayout {
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                KitIcon {
                    glyph: "verified"
                    size: 30
                    tone: Theme.textOnDark
                }
                Label {
                    objectName: "verifyTitle"
                    Layout.fillWidth: true
                    text: root.view.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleLarge
                    color: Theme.textOnDark
                    Accessible.role: Accessible.Heading
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceSM
                visible: text.length > 0
                text: root.view.message ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: Theme.textOnDarkMuted
            }
            Label {
                objectName: "verifySubject"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                text: root.view.subject ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMedium
                color: Theme.textOnDark
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.view.number ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font: Theme.titleMediumBold
                color: Theme.textOnDark
            }
        }
    }
    CardSection {
        width: parent.width
        title: "Dokumen"

        Repeater {
            model: root.view.rows ?? []

            InfoRow {
                required property var modelData

                width: parent.width
                label: modelData.label
                value: modelData.value
                copyable: modelData.copyable
            }
        }
    }
    CardSection {
        visible: (root.view.signers ?? []).length > 0
        width: parent.width
        title: root.view.signersTitle ?? ""

        Repeater {
            model: root.view.signers ?? []

            Rectangle {
                id: signer

                required property var modelData
                readonly property color tone: LettersUi.tone(signer.modelData.tone)

                width: parent.width
                implicitHeight: line.implicitHeight + 2 * Theme.spaceSM + Theme.spaceS
                color: Theme.transparent

                Rectangle {
                    width: parent.width
                    height: parent.height - Theme.spaceS
                    radius: Theme.spaceM
                    color: signer.modelData.matched ? VeltoColors.okSoft : VeltoColors.paper2
                    border.width: signer.modelData.matched ? 1 : 0
                    border.color: VeltoColors.ok

                    RowLayout {
                        id: line

                        x: Theme.spaceSM
                        y: Theme.spaceSM
                        width: parent.width - 2 * Theme.spaceSM
                        spacing: Theme.spaceSM

                        KitIcon {
                            Layout.alignment: Qt.AlignTop // qmllint disable
                            glyph: signer.modelData.signed ? "check_circle" : "schedule"
                            tone: signer.tone
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: signer.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: signer.modelData.detail
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                        }
                        Badge2 {
                            Layout.leftMargin: Theme.spaceXs
                            text: signer.modelData.statusLabel
                            tone: signer.tone
                        }
                    }
                }
            }
        }
    }
    CardSection {
        visible: (root.view.versions ?? []).length > 0
        width: parent.width
        title: "Riwayat versi"

        Repeater {
            model: root.view.versions ?? []

            InfoRow {
                required property var modelData

                width: parent.width
                label: modelData.label
                value: modelData.value
            }
        }
    }
}
