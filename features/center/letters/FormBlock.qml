import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A section of a letter form: the heading in capitals with an optional action, an optional
// explanation, then the fields.
SoftCard {
    id: root

    property string heading
    property string explanation
    property Component action: null
    default property alias fields: holder.data

    innerPadding: Theme.spaceL
    cornerRadius: Theme.radiusCard

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.heading.toUpperCase()
                textFormat: Text.PlainText
                font: Theme.labelSmall
                color: VeltoColors.muted
                Accessible.role: Accessible.Heading
                Accessible.name: root.heading
            }
            Loader {
                active: root.action !== null
                sourceComponent: root.action
            }
        }
        Label {
            visible: root.explanation.length > 0
            Layout.fillWidth: true
            text: root.explanation
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            id: holder

            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceM
        }
    }
}
