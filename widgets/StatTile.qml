import QtQuick
import QtQuick.Controls
import Velto.Core

// A card with an icon, a large value and its label.
SoftCard {
    id: root

    property string value
    property string label
    property string glyph
    property color iconTone: VeltoColors.text

    innerPadding: Theme.spaceML
    cornerRadius: Theme.radiusCard
    accessibleLabel: root.label + ": " + root.value
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText

    Column {
        width: root.availableWidth
        spacing: 0

        KitIcon {
            glyph: root.glyph
            size: 20
            tone: root.iconTone
        }
        Item {
            width: 1
            height: Theme.spaceSM
        }
        Label {
            objectName: "statValue"
            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            color: VeltoColors.text
            font: Theme.tabular(Theme.sans(22, Font.Bold, -0.3))
            // The tile is read out once, by its label and value.
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: Theme.spaceXxs
        }
        Label {
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.muted
            font: Theme.sans(12.5, Font.Normal, 0)
            Accessible.ignored: true
        }
    }
}
