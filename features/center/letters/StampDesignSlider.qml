import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// One slider of a stamp's design under its caption: the value is stored while it moves and the
// preview asked for when it is let go.
ColumnLayout {
    id: root

    required property StampDesignerState designer
    required property string key
    // {caption, from, to, value, valueText, shown} of the designer's sliders.
    property var row: ({})

    visible: root.row.shown === true
    spacing: 0

    Label {
        objectName: "caption_" + root.key
        Layout.fillWidth: true
        text: root.row.caption ?? ""
        textFormat: Text.PlainText
        font: Theme.sans(13.5, Font.DemiBold, 0)
        color: VeltoColors.text
    }
    KitSlider {
        id: slider

        objectName: "slider_" + root.key
        Layout.fillWidth: true
        from: root.row.from ?? 0
        to: root.row.to ?? 1
        value: root.row.value ?? 0
        Accessible.name: root.row.valueText ?? ""
        onMoved: {
            root.designer.slide(root.key, slider.value);
            // Keys move it without a press: each step is a release.
            if (!slider.pressed)
                root.designer.slideDone();
        }
        onPressedChanged: {
            if (!slider.pressed)
                root.designer.slideDone();
        }
    }
}
