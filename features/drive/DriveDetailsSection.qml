import QtQuick
import QtQuick.Layouts
import Velto.Widgets

// qmllint disable

// One section of a file's details page: its heading as written, with an optional control at the
// end of the heading row, above a card holding the section's views at the card's width.
ColumnLayout {
    id: root

    property string title
    // A control at the end of the heading row.
    property Component trailing: null
    default property alias sections: body.data

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        SectionTitle {
            Layout.fillWidth: true
            title: root.title
        }
        Loader {
            Layout.alignment: Qt.AlignBottom
            Layout.bottomMargin: Theme.spaceSM
            active: root.trailing !== null
            sourceComponent: root.trailing
        }
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        cornerRadius: Theme.radiusCard

        Column {
            id: body

            width: parent.width
            spacing: 0
        }
    }
}
