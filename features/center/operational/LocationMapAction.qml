import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One of the three map actions of a location: an icon tile over a bold label.
SoftCard {
    id: root

    property string glyph
    property color tone: VeltoColors.info
    property string text

    innerPadding: Theme.spaceM
    tappable: root.enabled
    accessibleLabel: root.text

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceS

        Rectangle {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            Layout.preferredWidth: Theme.sizeMark
            Layout.preferredHeight: Theme.sizeMark
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.tone)

            CenterIcon {
                anchors.centerIn: parent
                name: root.glyph
                tone: root.tone
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            color: VeltoColors.text
            font: Theme.sans(12.5, Font.Bold, 0)
        }
    }
}
