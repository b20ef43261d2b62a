import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A titled card section: the title in capitals as a heading with an optional trailing control,
// then the section's views stretched to the card's width. Without a title only the views.
SoftCard {
    id: root

    property string title
    // A control at the end of the title row (shown only with a title).
    property Component trailing: null
    default property alias sections: body.data

    innerPadding: Theme.spaceL
    cornerRadius: Theme.radiusCard

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXsS

        RowLayout {
            visible: root.title.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                objectName: "sectionTitle"
                Layout.fillWidth: true
                text: root.title.toUpperCase()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelSmall
                color: VeltoColors.muted
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
            }
            Loader {
                active: root.trailing !== null
                sourceComponent: root.trailing
            }
        }
        Column {
            id: body

            Layout.fillWidth: true
            spacing: 0
        }
    }
}
