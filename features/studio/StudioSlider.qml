import QtQuick
import Velto.Widgets
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// qmllint disable

// A labelled slider of the studio: label, slider, value text.
RowLayout {
    id: root

    property string label
    property real value: 0
    property real from: 0
    property real to: 1
    property string valueText: Math.round(root.value * 100).toString()

    signal moved(real value)
    signal moveEnded

    spacing: 8

    Label {
        Layout.leftMargin: 16
        Layout.preferredWidth: 86
        text: root.label
        textFormat: Text.PlainText
        color: Theme.studioInkSoft
        font: Theme.studioSlider
        elide: Text.ElideRight
    }
    KitSlider {
        id: slider

        objectName: "studioSlider"
        Layout.fillWidth: true
        from: root.from
        to: root.to
        stepSize: (root.to - root.from) / 100
        value: Math.max(root.from, Math.min(root.to, root.value))
        Accessible.name: root.label
        onMoved: {
            root.moved(slider.value);
            // The state may store another value (a near-zero one becomes 0): show that one.
            slider.value = Qt.binding(() => Math.max(root.from, Math.min(root.to, root.value)));
        }
        onPressedChanged: {
            if (!slider.pressed)
                root.moveEnded();
        }
        palette.dark: Theme.studioAccent
        palette.mid: Theme.studioTrack
        Material.accent: Theme.studioAccent
    }
    Label {
        Layout.rightMargin: 16
        Layout.preferredWidth: 44
        horizontalAlignment: Text.AlignRight
        text: root.valueText
        textFormat: Text.PlainText
        color: Theme.studioInk
        font: Theme.studioSlider
    }
}
