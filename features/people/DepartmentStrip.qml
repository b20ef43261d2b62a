pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The departments as a sideways row of equal cards; a tap filters the list by one.
ListView {
    id: root

    property var cards: []

    signal picked(string name)

    objectName: "departmentStrip"
    orientation: ListView.Horizontal
    spacing: Theme.spaceS
    clip: true
    implicitHeight: Theme.sizeTap * 2 + Theme.spaceS
    model: root.cards

    delegate: SoftCard {
        required property var modelData

        objectName: "departmentCard_" + modelData.name
        width: Theme.sizeLabelColumn * 1.5
        height: root.height
        innerPadding: Theme.spaceM
        tappable: true
        accessibleLabel: "Departemen " + modelData.name + ", " + modelData.count + " orang"
        onTapped: root.picked(modelData.name)

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.spaceXxs

            KitIcon {
                glyph: "apartment"
                tone: VeltoColors.kraft
            }
            Label {
                Layout.fillWidth: true
                text: modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelLarge
                color: VeltoColors.text
            }
            Label {
                text: modelData.count + " orang"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
        }
    }
}
