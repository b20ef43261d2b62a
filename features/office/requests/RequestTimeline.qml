pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The events of a request in the order received: a tinted icon circle joined to the next row by
// a line, the title with its actor, when it happened and its comment.
SoftCard {
    id: root

    // [{title, icon, tone, when, comment}]
    property var events: []

    innerPadding: Theme.spaceL

    Column {
        width: parent.width

        Repeater {
            model: root.events

            delegate: Item {
                id: event

                required property var modelData
                required property int index

                width: parent.width
                height: eventRow.implicitHeight + Theme.spaceM

                Rectangle {
                    visible: event.index < root.events.length - 1
                    x: Theme.sizeIcon / 2 + Theme.spaceXxs
                    y: Theme.sizeIcon + Theme.spaceXxs
                    width: Theme.sizeHairline * 2
                    height: parent.height - Theme.sizeIcon
                    color: VeltoColors.lineSoft
                }
                RowLayout {
                    id: eventRow

                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: Theme.sizeIcon + Theme.spaceXs
                        Layout.preferredHeight: Theme.sizeIcon + Theme.spaceXs
                        radius: width / 2
                        color: VeltoColors.tint(CenterUi.tone(event.modelData.tone))

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: event.modelData.icon
                            size: Theme.sizeIconSmall
                            tone: CenterUi.tone(event.modelData.tone)
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        RowLayout {
                            width: parent.width

                            Label {
                                objectName: "event_" + event.index
                                Layout.fillWidth: true
                                text: event.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.titleSmall
                                color: VeltoColors.text
                            }
                            Label {
                                text: event.modelData.when
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                        Label {
                            visible: text.length > 0
                            width: parent.width
                            text: event.modelData.comment
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
