pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One form of a home list: the theme strip, title with its pill, description, facts and, for an
// own form with responses, "Lihat respons".
SoftCard {
    id: root

    required property var card

    signal responses

    objectName: "formCard_" + root.card.id
    tappable: true
    innerPadding: 0
    accessibleLabel: root.card.title

    RowLayout {
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: Theme.spaceXs + Theme.spaceXxs
            color: root.card.accent
            radius: Theme.radiusTiny
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceXs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: root.card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Pill {
                    text: root.card.pill.text
                    tone: root.card.pill.tone
                }
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.card.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Repeater {
                    model: root.card.facts

                    RowLayout {
                        required property var modelData

                        spacing: Theme.spaceXxs

                        KitIcon {
                            glyph: parent.modelData.icon
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.muted
                        }
                        Label {
                            text: parent.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            TextLinkButton {
                Layout.alignment: Qt.AlignRight
                visible: root.card.showResponses
                text: "Lihat respons"
                glyph: "bar_chart"
                onClicked: root.responses()
            }
        }
    }
}
