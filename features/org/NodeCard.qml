pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One position on the chart: its unit, its title, up to two holders (or the vacancy) and the
// control that opens or closes what lies below it.
Rectangle {
    id: root

    required property var card
    readonly property var holders: root.card.holders

    signal toggled
    signal holderTapped(int holder)

    objectName: "node_" + root.card.id
    width: 208 // the layout's card width; the chart's pitches are counted from it
    height: 118
    radius: Theme.radiusCard
    color: root.card.own ? VeltoColors.tint(VeltoColors.kraft, 0.1) : VeltoColors.surface
    border.color: root.card.hit ? VeltoColors.focus : (root.card.own ? VeltoColors.kraft : (root.card.head ? VeltoColors.line : VeltoColors.lineSoft))
    border.width: root.card.hit || root.card.own ? 2 : 1
    Accessible.role: Accessible.Grouping
    Accessible.name: root.card.title + ", " + root.card.unit + ". " + (root.holders.length > 0 ? root.holders.map(h => h.name).join(", ") : "Kosong")

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceM
        anchors.topMargin: Theme.spaceS
        anchors.rightMargin: Theme.spaceXs
        anchors.bottomMargin: Theme.spaceXs
        spacing: Theme.spaceXxs

        Label {
            Layout.fillWidth: true
            text: root.card.unit.toUpperCase()
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.eyebrow
            color: VeltoColors.ink3
        }
        Label {
            Layout.fillWidth: true
            text: root.card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.holders.slice(0, 2)

                AvatarCircle {
                    required property var modelData

                    size: Theme.sizeIconLarge
                    source: modelData.avatarUrl
                    initials: modelData.initials
                    tappable: modelData.hasCard
                    tapLabel: "Profil " + modelData.name
                    Accessible.description: modelData.text
                    onTapped: root.holderTapped(modelData.index)
                }
            }
            Label {
                Layout.fillWidth: true
                visible: root.holders.length !== 2 && root.holders.length > 0
                text: root.holders.length === 1 ? root.holders[0].text : "+" + (root.holders.length - 2)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.text
            }
            Pill {
                visible: root.holders.length === 0
                text: "Kosong · perlu ditunjuk"
                tone: UiKit.Warn
            }
            Item {
                Layout.fillWidth: root.holders.length === 0 || root.holders.length === 2
            }
            AbstractButton {
                objectName: "nodeToggle_" + root.card.id
                visible: root.card.hasChildren
                implicitWidth: Theme.sizeTap
                implicitHeight: Theme.sizeTap * 0.8
                Accessible.role: Accessible.Button
                Accessible.name: root.card.hidden < 1 ? "Ciutkan" : "Bentangkan, " + root.card.hidden + " jabatan tersembunyi"
                onClicked: root.toggled()
                background: Item {}

                contentItem: Row {
                    spacing: 0

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: root.card.hidden < 1 ? "keyboard_arrow_up" : "keyboard_arrow_down"
                        tone: VeltoColors.tabDark
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.card.hidden >= 1
                        text: root.card.hidden
                        textFormat: Text.PlainText
                        font: Theme.count
                        color: VeltoColors.tabDark
                    }
                }
            }
        }
    }
}
