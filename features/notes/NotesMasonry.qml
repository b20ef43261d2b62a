// A component that a Loader makes is not bound here: Qt 6.4 refuses to make a bound one
// outside its creation context.
// qmllint disable

import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One section of the notes list: two top-aligned columns of note cards as the state placed them.
// The first frame holds only the cards whose estimated top lies above the fold; the rest are made
// a few at a time from the top once it shows.
RowLayout {
    id: root

    // The left and right columns (NoteColumnModel).
    required property var leftCards
    required property var rightCards
    // How far down the section the first frame reaches, in pixels: the cards whose estimated top
    // lies above it are made at once. The estimates are below a card's height on screen.
    property real fold: 0
    // The cards made so far in each column; the rest follow frame by frame.
    property int drawn: 0
    property bool firstShown: false

    signal actionsRequested(string id)

    spacing: 10

    // The first cards go into the first frame; the rest follow a few at a time once it shows,
    // so the window answers between them.
    Connections {
        function onFrameSwapped() {
            root.firstShown = true;
        }

        target: root.Window.window
        enabled: !root.firstShown
    }
    Timer {
        interval: 1
        repeat: true
        running: root.firstShown && root.drawn < Math.max(root.leftCards.count, root.rightCards.count)
        onTriggered: root.drawn += 3
    }
    Repeater {
        model: [root.leftCards, root.rightCards]

        ColumnLayout {
            id: column

            required property var modelData

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Repeater {
                model: column.modelData

                Loader {
                    id: slot

                    required property var card
                    required property int index
                    required property int estimatedTop

                    Layout.fillWidth: true
                    visible: slot.active
                    active: slot.index < root.drawn || slot.estimatedTop < root.fold
                    sourceComponent: NoteCard {
                        card: slot.card
                        onLongPressed: root.actionsRequested(slot.card.id)
                    }
                }
            }
        }
    }
}
