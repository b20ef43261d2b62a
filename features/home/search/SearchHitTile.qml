import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One search hit: its picture (feature, avatar or source icon), the highlighted title, the
// subtitle and the highlighted snippet; the selected hit is tinted and shows the Enter key.
AbstractButton {
    id: root

    required property var hit
    readonly property bool isFeature: Object.keys(root.hit.tile ?? {}).length > 0

    signal open

    objectName: "hit_" + root.hit.index
    implicitHeight: Math.max(56, body.implicitHeight + 2 * Theme.spaceSM)
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.ListItem
    // The plain title, so a screen reader (and a search for the hit by its name) finds it.
    Accessible.name: root.hit.title
    Accessible.selected: root.hit.active
    Accessible.description: root.hit.typeLabel
    onClicked: root.open()

    background: Rectangle {
        radius: Theme.radiusNote
        color: root.hit.active ? VeltoColors.tint(Theme.accent, 0.10) : (root.hovered ? Theme.hover : Theme.transparent)
        border.width: root.hit.active ? 1 : 0
        border.color: Theme.fade(Theme.accent, 0.45)

        Behavior on color  {
            ColorAnimation {
                duration: Theme.motionFast
            }
        }
    }
    contentItem: Item {
        Item {
            id: lead

            x: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.sizeIconLarge
            height: Theme.sizeIconLarge

            Loader {
                anchors.fill: parent
                active: root.isFeature

                sourceComponent: FeatureGlyph {
                    objectName: "hitFeatureGlyph"
                    tile: root.hit.tile
                    size: Theme.sizeIconLarge
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: root.hit.avatarUrl.length === 0 && !root.isFeature
                radius: Theme.radiusNote
                color: VeltoColors.tint(root.hit.color, 0.12)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.hit.glyph
                    size: Theme.sizeIcon * 0.9
                    tone: root.hit.color
                }
            }
            AvatarCircle {
                anchors.fill: parent
                visible: root.hit.avatarUrl.length > 0
                size: Theme.sizeIconLarge
                source: root.hit.avatarUrl
            }
        }
        Column {
            id: body

            anchors.left: lead.right
            anchors.leftMargin: Theme.spaceM
            anchors.right: enter.left
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceXxs

            // Rich text only to mark the matches: the C++ side escapes every character of the
            // hit's own text.
            Label {
                objectName: "hitTitle"
                width: parent.width
                text: root.hit.titleHtml
                textFormat: Text.RichText
                // The markup only colours the matches: assistive technology reads the words.
                Accessible.name: root.hit.title
                font: Theme.listTitle
                color: VeltoColors.text
                maximumLineCount: 1
                clip: true
            }
            Label {
                width: parent.width
                visible: root.hit.subtitle.length > 0
                text: root.hit.subtitle
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
                visible: root.hit.snippetHtml.length > 0
                text: root.hit.snippetHtml
                textFormat: Text.RichText
                Accessible.name: root.hit.snippet
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
                maximumLineCount: 2
                clip: true
            }
        }
        SearchKeyCap {
            id: enter

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hit.active
            label: "↵"
        }
    }
}
