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
    // The pointer came onto a holder's avatar (text: the holder) or left it (text empty); the
    // chart shows the tip, outside its scale.
    signal holderHovered(Item avatar, string text)

    objectName: "node_" + root.card.id
    width: 208 // the layout's card width; the chart's pitches are counted from it
    height: 118
    radius: Theme.radiusControl
    color: root.card.own ? VeltoColors.tint(VeltoColors.kraft, 0.1) : VeltoColors.surface
    border.color: root.card.hit ? VeltoColors.focus : (root.card.own ? VeltoColors.kraft : (root.card.head ? VeltoColors.line : VeltoColors.lineSoft))
    border.width: root.card.hit || root.card.own ? 2 : 1
    Accessible.role: Accessible.Grouping
    Accessible.name: root.card.title + ", " + root.card.unit + ". " + (root.holders.length > 0 ? root.holders.map(h => h.name).join(", ") : "Kosong")

    SoftShadow {
        z: -1
        anchors.fill: parent
        radius: root.radius
        shadow: VeltoTheme.floating()
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceM
        anchors.topMargin: Theme.spaceS
        anchors.rightMargin: Theme.spaceXsS
        anchors.bottomMargin: Theme.spaceXsS
        spacing: Theme.spaceXxs

        Label {
            Layout.fillWidth: true
            text: root.card.unit.toUpperCase()
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.eyebrow.family
            font.weight: Theme.eyebrow.weight
            font.letterSpacing: Theme.eyebrow.letterSpacing
            font.pixelSize: Theme.navLabel.pixelSize
            color: VeltoColors.ink3
        }
        Label {
            Layout.fillWidth: true
            text: root.card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.2
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS

            Repeater {
                model: root.holders.slice(0, 2)

                // Its own tap: a holder with a card opens the profile, photo or not.
                AvatarCircle {
                    id: holderAvatar

                    required property var modelData

                    objectName: "nodeHolder_" + modelData.index
                    size: Theme.sizeMarkSmall
                    source: modelData.avatarUrl
                    initials: modelData.initials
                    Accessible.role: modelData.hasCard ? Accessible.Button : Accessible.Graphic
                    Accessible.name: "Profil " + modelData.name
                    Accessible.description: modelData.text

                    HoverHandler {
                        id: holderHover

                        onHoveredChanged: root.holderHovered(holderAvatar, holderHover.hovered ? holderAvatar.modelData.text : "")
                    }
                    TapHandler {
                        enabled: holderAvatar.modelData.hasCard
                        onTapped: root.holderTapped(holderAvatar.modelData.index)
                    }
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
                font: Theme.captionRegular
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
                id: toggle

                objectName: "nodeToggle_" + root.card.id
                visible: root.card.hasChildren
                implicitWidth: Math.max(Theme.sizeSegment, implicitContentWidth)
                implicitHeight: Theme.sizeChip
                Accessible.role: Accessible.Button
                Accessible.name: root.card.hidden < 1 ? "Ciutkan" : "Bentangkan, " + root.card.hidden + " jabatan tersembunyi"
                onClicked: root.toggled()
                // Return and Enter toggle as Space does.
                Keys.onReturnPressed: event => UiKit.pressFromKeys(toggle, event)
                Keys.onEnterPressed: event => UiKit.pressFromKeys(toggle, event)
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
                        font: Theme.navCaptionWideBold
                        color: VeltoColors.tabDark
                    }
                }
            }
        }
    }
}
