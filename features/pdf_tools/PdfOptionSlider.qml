import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A labelled slider of the options form; the value written is rounded by the screen's rules.
RowLayout {
    id: root

    required property var screen
    property string key
    property string caption
    property real from: 0
    property real to: 1
    property real step: 0
    property int decimals: 0

    spacing: Theme.spaceM

    Label {
        textFormat: Text.PlainText
        Layout.preferredWidth: Theme.sizeLabelColumn
        text: root.caption
        font: Theme.bodyMedium
        color: VeltoColors.text
    }
    KitSlider {
        objectName: "option_" + root.key
        Layout.fillWidth: true
        from: root.from
        to: root.to
        stepSize: root.step
        snapMode: root.step > 0 ? Slider.SnapAlways : Slider.NoSnap
        value: Math.max(root.from, Math.min(root.to, Number(root.screen.options[root.key] ?? root.from)))
        Accessible.name: root.caption
        onMoved: root.screen.setOption(root.key, Number(value.toFixed(root.decimals)))
    }
}
