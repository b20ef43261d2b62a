import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The first three of a board in a gradient card: second, first and third side by side on one
// bottom line, each on a pedestal in its medal colour.
HeroCard {
    id: root

    property var places: []

    signal opened(int index)

    // A positioner, not a layout: the places are made anew with every reload of the board, and a
    // Qt 6.4 layout moved while its Repeater replaces its items reads an item already being
    // destroyed (a crash).
    Row {
        id: podium

        width: parent.width
        spacing: Theme.spaceM

        Repeater {
            id: podiumPlaces

            model: root.places

            AbstractButton {
                id: place

                required property var modelData

                objectName: "podium_" + place.modelData.rank + "_" + place.modelData.index
                width: (podium.width - podium.spacing * Math.max(0, podiumPlaces.count - 1)) / Math.max(1, podiumPlaces.count)
                // On the bottom line, as the pedestals differ in height.
                y: podium.height - height
                implicitHeight: column.implicitHeight
                Accessible.name: place.modelData.accessible + ". Lihat rincian"
                onClicked: root.opened(place.modelData.index)

                ColumnLayout {
                    id: column

                    width: parent.width
                    spacing: Theme.spaceXs

                    KitIcon {
                        Layout.alignment: Qt.AlignHCenter
                        visible: place.modelData.trophy
                        glyph: "emoji_events"
                        tone: place.modelData.medal
                        Accessible.ignored: true
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: place.modelData.avatarSize + 12
                        implicitHeight: implicitWidth
                        radius: width / 2
                        color: Theme.transparent
                        border.width: 3
                        border.color: place.modelData.medal

                        PersonAvatar {
                            anchors.centerIn: parent
                            person: place.modelData.person
                            size: place.modelData.avatarSize
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: place.modelData.firstName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.labelLarge
                        color: Theme.textOnDark
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: place.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.labelMedium
                        color: VeltoColors.kraft
                    }
                    Item {
                        id: pedestal

                        property real grown: Theme.motionReduced ? place.modelData.pedestal : 0

                        Layout.fillWidth: true
                        implicitHeight: pedestal.grown
                        clip: true
                        Component.onCompleted: pedestal.grown = place.modelData.pedestal

                        Behavior on grown  {
                            enabled: !Theme.motionReduced

                            NumberAnimation {
                                duration: 500 + 150 * Number(place.modelData.rank)
                                easing.type: Easing.OutBack
                            }
                        }
                        // Reaches below the clip, so that only the top corners are curved.
                        Rectangle {
                            width: parent.width
                            height: parent.height + radius
                            radius: 12
                            color: Qt.alpha(place.modelData.medal, 0.25)
                        }
                        Text {
                            anchors.centerIn: parent
                            text: place.modelData.rank
                            textFormat: Text.PlainText
                            // The rank keeps its size whatever the text size, to fit its pedestal.
                            font: Theme.fixedSans(22, Font.Bold, 0)
                            color: Theme.textOnDark
                        }
                    }
                }
            }
        }
    }
}
