pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A titled card of profile rows that do nothing when tapped.
ColumnLayout {
    id: root

    property string title
    // [{glyph, tone, title, subtitle}]
    property var rows: []

    spacing: Theme.spaceSM

    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceL
        title: root.title
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.rows

                delegate: MenuRow {
                    required property var modelData
                    required property int index

                    width: parent ? parent.width : 0
                    glyph: modelData.glyph
                    tone: VeltoColors[modelData.tone]
                    title: modelData.title
                    subtitle: modelData.subtitle
                    last: index === root.rows.length - 1
                }
            }
        }
    }
}
