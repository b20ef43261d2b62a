import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A field that opens a choice when tapped: its label above, the value (or a muted prompt) and an
// icon at its end; a clearable field ends in a clear button instead.
ColumnLayout {
    id: root

    property string label
    property string value
    property bool muted: false
    property string glyph
    property bool clearable: false

    signal tapped
    signal cleared

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceML
        tappable: true
        cornerRadius: Theme.radiusControl
        accessibleLabel: root.label + ": " + root.value
        onTapped: root.tapped()

        RowLayout {
            width: parent.width

            Label {
                Layout.fillWidth: true
                text: root.value
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.listTitle
                color: root.muted ? VeltoColors.muted : VeltoColors.text
            }
            KitIcon {
                visible: !root.clearable
                glyph: root.glyph
                tone: VeltoColors.muted
            }
            IconToolButton {
                objectName: "tapBoxClear_" + root.label
                visible: root.clearable
                // No taller than the icon it stands for, so that setting a value does not move
                // the fields below.
                Layout.preferredWidth: Theme.sizeIcon
                Layout.preferredHeight: Theme.sizeIcon
                padding: 0
                glyph: "close"
                tooltip: "Kosongkan " + root.label
                tone: VeltoColors.muted
                onClicked: root.cleared()
            }
        }
    }
}
