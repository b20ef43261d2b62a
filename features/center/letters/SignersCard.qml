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

// The signers of a letter as a timeline, in signing order.
CardSection {
    id: root

    required property var view

    signal editRequested
    signal qrRequested(string title, string code)

    objectName: "signersCard"
    title: root.view.signersTitle
    trailing: root.view.signersAction.length > 0 ? editButton : null

    Component {
        id: editButton

        TextLinkButton {
            text: root.view.signersAction
            onClicked: root.editRequested()
        }
    }
    Label {
        visible: root.view.signers.length === 0
        width: parent.width
        topPadding: Theme.spaceS
        text: root.view.signersEmpty
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Repeater {
        model: root.view.signers

        delegate: Item {
            id: signer

            required property var modelData
            readonly property color tone: LettersUi.tone(signer.modelData.badgeTone)
            readonly property color statusTone: LettersUi.signerStatusColor(signer.modelData.status)

            width: parent.width
            implicitHeight: lines.implicitHeight + Theme.spaceM

            Rectangle {
                id: dot

                y: Theme.spaceS
                width: Theme.sizeRowIcon * 0.7
                height: width
                radius: width / 2
                color: signer.modelData.status === "pending" ? (signer.modelData.turn ? VeltoColors.warnSoft : VeltoColors.paper2) : VeltoColors.tint(signer.statusTone)
                border.width: signer.modelData.turn && signer.modelData.status === "pending" ? Theme.sizeOutlineStrong : 0
                border.color: VeltoColors.warn

                CenterIcon {
                    anchors.centerIn: parent
                    visible: signer.modelData.status === "signed" || signer.modelData.status === "rejected"
                    name: signer.modelData.status === "signed" ? "check" : "close"
                    size: Theme.sizeIconTiny
                    tone: signer.modelData.status === "signed" ? VeltoColors.ok : VeltoColors.bad
                }
                Label {
                    anchors.centerIn: parent
                    visible: signer.modelData.status !== "signed" && signer.modelData.status !== "rejected"
                    text: signer.modelData.order
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.text
                }
            }
            Rectangle {
                visible: !signer.modelData.last
                x: dot.width / 2
                anchors.top: dot.bottom
                anchors.bottom: parent.bottom
                width: Theme.sizeHairline * 2
                color: signer.modelData.status === "signed" ? Theme.fade(VeltoColors.ok, 0.5) : VeltoColors.line
            }
            ColumnLayout {
                id: lines

                x: dot.width + Theme.spaceM
                y: Theme.spaceS
                width: parent.width - x
                spacing: Theme.spaceXxs

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: signer.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Badge2 {
                        objectName: "signerBadge"
                        text: signer.modelData.badge
                        tone: signer.tone
                    }
                }
                Label {
                    visible: text.length > 0
                    text: signer.modelData.role
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Label {
                    visible: text.length > 0
                    text: signer.modelData.when
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: signer.modelData.rejected
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.bad
                    wrapMode: Text.Wrap
                }
                KitChip {
                    visible: signer.modelData.code.length > 0
                    glyph: Theme.iconQr
                    text: signer.modelData.code
                    onClicked: root.qrRequested("Kode tanda tangan " + signer.modelData.signerName, signer.modelData.code)
                }
            }
        }
    }
}
