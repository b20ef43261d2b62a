pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Widgets

// The chips of an attendance exception: missed clock-in, early leave and the review state.
Flow {
    id: root

    // [{text, tone}] as the state gives them.
    property var chips: []

    spacing: Theme.spaceXsS

    Repeater {
        model: root.chips

        delegate: Badge2 {
            required property var modelData

            text: modelData.text
            tone: VeltoColors[modelData.tone]
        }
    }
}
