import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A list card: an icon in a tinted square, the title with an optional badge, subtitle and meta
// lines, and an optional trailing text; tappable when the owner listens.
SoftCard {
    id: root

    property string icon
    property color color: VeltoColors.accentCenter
    property string title
    property string subtitle
    property string meta
    property string badge
    property color badgeColor: VeltoColors.info
    property string trailing
    property string trailingSub
    property color trailingColor: VeltoColors.text
    // The trailing text as a small status badge in its colour (a days-left chip) instead of text.
    property bool trailingBadge: false
    property bool highlighted: false
    property bool chevron: false
    property int titleLines: 2
    // Room kept free at the row's end for a control the owner places there (a delete button), so
    // the badge and the texts stay clear of it.
    property real endRoom: 0
    // A dot in the accent colour right after the title (an unread mark), announced as this text;
    // none when empty.
    property string titleDot
    readonly property real badgeBreak: Theme.sizeColumnWidth / 2
    // Judged on the card's width, not on the text column's: the column's width follows what it
    // holds, so judging on it could flip the badge back and forth.
    readonly property bool badgeBeside: root.availableWidth - root.endRoom - Theme.sizeRowIcon - Theme.spaceM >= root.badgeBreak

    innerPadding: Theme.spaceML
    tone: root.highlighted ? VeltoColors.infoSoft : VeltoColors.surface
    accessibleLabel: root.title

    RowLayout {
        width: root.availableWidth - root.endRoom
        spacing: Theme.spaceM

        Rectangle {
            visible: root.icon.length > 0
            Layout.preferredWidth: Theme.sizeRowIcon
            Layout.preferredHeight: Theme.sizeRowIcon
            radius: Theme.radiusRowIcon
            color: VeltoColors.tint(root.color)

            CenterIcon {
                anchors.centerIn: parent
                name: root.icon
                size: Theme.sizeRowGlyph
                tone: root.color
            }
        }
        ColumnLayout {
            id: middle

            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            // The badge stands beside the title on a wide card and under it on a narrow one. Two
            // badges rather than a grid whose column count changes: Qt 6.4's GridLayout does not
            // always place its items again when only the column count changes, which left the
            // badge of some rows under their title on a wide list.
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    objectName: "rowTitle"
                    Layout.fillWidth: root.titleDot.length === 0
                    // With a dot the title keeps its own width, so the dot stands beside its text.
                    Layout.maximumWidth: root.titleDot.length > 0 ? Math.max(0, middle.width - Theme.sizeDotSmall - Theme.spaceS) : Infinity
                    text: root.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: root.titleLines
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "rowTitleDot"
                    visible: root.titleDot.length > 0
                    implicitWidth: Theme.sizeDotSmall
                    implicitHeight: Theme.sizeDotSmall
                    radius: width / 2
                    color: CenterUi.tone("accent")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.titleDot
                }
                Item {
                    visible: root.titleDot.length > 0
                    Layout.fillWidth: true
                }
                Badge2 {
                    visible: root.badge.length > 0 && root.badgeBeside
                    text: root.badge
                    tone: root.badgeColor
                }
            }
            Badge2 {
                visible: root.badge.length > 0 && !root.badgeBeside
                Layout.topMargin: Theme.spaceXxs
                text: root.badge
                tone: root.badgeColor
            }
            Label {
                visible: root.subtitle.length > 0
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                visible: root.meta.length > 0
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXxs
                text: root.meta
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
        }
        Column {
            visible: root.trailing.length > 0

            Label {
                visible: !root.trailingBadge
                anchors.right: parent.right
                text: root.trailing
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: root.trailingColor
            }
            Badge2 {
                visible: root.trailingBadge
                anchors.right: parent.right
                text: root.trailing
                tone: root.trailingColor
            }
            Label {
                visible: root.trailingSub.length > 0
                anchors.right: parent.right
                text: root.trailingSub
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        CenterIcon {
            visible: root.chevron
            name: "chevron_right"
            tone: VeltoColors.muted
        }
    }
}
