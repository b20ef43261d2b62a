import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One key figure of the week: icon and label, the value and a hint.
SoftCard {
    id: root

    // {label, value, hint, icon, tone}
    required property var card
    readonly property color tone: root.card.tone === "ink2" ? VeltoColors.muted : InsightsUi.color(root.card.tone)

    innerPadding: Theme.spaceML
    accessibleLabel: root.card.label + ": " + root.card.value
    implicitHeight: column.implicitHeight + 2 * Theme.spaceML

    ColumnLayout {
        id: column

        width: root.availableWidth
        spacing: Theme.spaceSM

        RowLayout {
            spacing: Theme.spaceS

            // The icon in a tinted square of 32, rounded by 10.
            Rectangle {
                objectName: "kpiIconBox"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 10
                color: VeltoColors.tint(root.tone)
                Accessible.ignored: true

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.card.icon
                    size: 18
                    tone: root.tone
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.card.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.caption
                color: VeltoColors.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.card.value
            textFormat: Text.PlainText
            fontSizeMode: Text.HorizontalFit
            font: Theme.headlineSmall
            color: root.card.tone === "bad" ? VeltoColors.bad : VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            text: root.card.hint
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
}
