import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A small quick-action card: an icon in a tinted square and a one-line title shrunk to fit.
SoftCard {
    id: root

    property string glyph
    property color tone: VeltoColors.info
    property string title

    innerPadding: Theme.spaceM
    tappable: true

    RowLayout {
        width: parent.width
        spacing: Theme.spaceSM

        Rectangle {
            Layout.preferredWidth: HomeMetrics.tipSquare
            Layout.preferredHeight: HomeMetrics.tipSquare
            radius: Theme.radiusSmall
            color: VeltoColors.tint(root.tone, 0.14)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: Theme.sizeIconSmall
                tone: root.tone
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font: Theme.titleSmall
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: HomeMetrics.labelMinimum
            color: VeltoColors.text
            elide: Text.ElideRight
        }
    }
}
