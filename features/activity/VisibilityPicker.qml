import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Siapa yang bisa melihat": pick(current) asks; picked(value) carries the chosen visibility.
// Dismissing the sheet picks nothing.
VeltoSheet {
    id: root

    property string current

    signal picked(string value)

    function pick(value: string) {
        root.current = value;
        root.open();
    }

    objectName: "activityVisibilitySheet"
    parent: Overlay.overlay
    title: "Siapa yang bisa melihat"
    onFinished: value => {
        if (value !== undefined)
            root.picked(String(value));
    }

    Repeater {
        model: ActivityDisplay.visibilityChoices()

        MenuRow {
            required property var modelData
            required property int index

            width: root.width
            glyph: modelData.glyph
            title: modelData.title
            subtitle: modelData.subtitle
            tappable: true
            last: index === 2
            trailing: modelData.value === root.current ? check : null
            onActivated: root.closeWith(modelData.value)
        }
    }
    Component {
        id: check

        KitIcon {
            glyph: "check"
            tone: Theme.accent
        }
    }
}
