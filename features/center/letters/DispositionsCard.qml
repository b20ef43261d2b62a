import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The letter's dispositions: who forwarded it to whom, the instruction, the answer and the due
// day. Those involved, and holders of the right to dispose, open a row to follow it up.
CardSection {
    id: root

    required property var card

    signal createRequested
    signal openRequested(var disposition)

    objectName: "dispositionsCard"
    title: root.card.title ?? ""
    trailing: root.card.canCreate ? createButton : null

    Component {
        id: createButton

        TextLinkButton {
            objectName: "dispositionCreate"
            text: "Disposisi"
            glyph: CenterUi.glyph("forward")
            onClicked: root.createRequested()
        }
    }
    Label {
        visible: (root.card.rows ?? []).length === 0
        width: parent.width
        topPadding: Theme.spaceS
        text: "Belum ada disposisi. Teruskan surat ini dengan instruksi kepada rekan."
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Repeater {
        model: root.card.rows ?? []

        delegate: ItemDelegate {
            id: row

            required property var modelData

            objectName: "dispositionRow_" + row.modelData.id
            width: parent.width
            leftPadding: 0
            rightPadding: 0
            enabled: row.modelData.openable
            Accessible.name: row.modelData.route + ", " + row.modelData.statusLabel
            onClicked: root.openRequested(row.modelData.record)

            background: Rectangle {
                radius: Theme.radiusControl
                color: row.down ? Theme.pressed : row.hovered ? Theme.hover : Theme.transparent
            }
            contentItem: RowLayout {
                spacing: Theme.spaceM

                AvatarCircle {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    size: Theme.sizeMark
                    initials: row.modelData.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.route + (row.modelData.mine ? " (Anda)" : "")
                            textFormat: Text.PlainText
                            font: Theme.titleMediumBold
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                        }
                        Badge2 {
                            text: row.modelData.statusLabel
                            tone: LettersUi.tone(row.modelData.statusTone)
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: row.modelData.instruction
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: row.modelData.note.length > 0
                        text: "Tanggapan: " + row.modelData.note
                        textFormat: Text.PlainText
                        font: Qt.font({
                                "family": Theme.bodySmall.family,
                                "pixelSize": Theme.bodySmall.pixelSize,
                                "italic": true
                            })
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: row.modelData.meta
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
}
