import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The quote of the day.
SoftCard {
    id: root

    required property var motivation

    objectName: "motivationCard"
    innerPadding: Theme.spaceL
    tone: HomeMetrics.quoteFill

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        KitIcon {
            glyph: "format_quote"
            tone: VeltoColors.kraft
        }
        Label {
            Layout.fillWidth: true
            text: root.motivation.quote ?? ""
            textFormat: Text.PlainText
            font: Theme.titleMedium
            lineHeight: 1.4
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "motivationLabel"
            Layout.fillWidth: true
            text: root.motivation.label ?? ""
            textFormat: Text.PlainText
            font: Theme.labelMedium
            color: VeltoColors.muted
        }
    }
}
