import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable

// "Kirim": the letter as it will be sent, and what happens once it is.
Flickable {
    id: root

    required property SignPdfState flow

    contentHeight: list.implicitHeight + Theme.spaceXl
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ColumnLayout {
        id: list

        width: root.width
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                Label {
                    objectName: "signReviewTitle"
                    Layout.fillWidth: true
                    text: root.flow.reviewTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: root.flow.reviewLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: VeltoColors.line
                }
                Repeater {
                    model: root.flow.reviewSigners

                    RowLayout {
                        required property string modelData
                        required property int index

                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Rectangle {
                            implicitWidth: 22
                            implicitHeight: 22
                            radius: 11
                            color: root.flow.signers[index] ? root.flow.signers[index].color : VeltoColors.ink3

                            Text {
                                anchors.centerIn: parent
                                text: index + 1
                                textFormat: Text.PlainText
                                color: Theme.callInk
                                font: Theme.badge
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                        }
                    }
                }
            }
        }
        SignNotice {
            Layout.fillWidth: true
            glyph: "verified_user"
            tone: VeltoColors.info
            ground: VeltoColors.infoSoft
            text: root.flow.reviewNotice
        }
    }
}
