import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One reviewed question: its status, number and stem; expanded, its explanation and reference.
SoftCard {
    id: root

    required property var card
    property bool expanded: false
    readonly property color tone: root.card.status === "ok" ? VeltoColors.ok : (root.card.status === "partial" ? VeltoColors.warn : VeltoColors.bad)

    signal referenceOpened(string url)

    objectName: "reviewCard"
    innerPadding: Theme.spaceL
    tappable: root.card.expandable
    accessibleLabel: root.card.statusLabel + ", " + root.card.header + (root.card.expandable ? (root.expanded ? ", Tutup pembahasan" : ", Buka pembahasan") : "")
    onTapped: root.expanded = !root.expanded

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: VeltoColors.tint(root.tone)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.card.status === "ok" ? "check" : (root.card.status === "partial" ? "remove" : "close")
                    size: 17
                    tone: root.tone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: root.card.header
                    textFormat: Text.PlainText
                    font: Theme.sans(11.5, Font.ExtraBold, 0)
                    color: root.tone
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.stem
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.expanded ? 1000 : 3
                    elide: Text.ElideRight
                    font: Theme.sans(14, Font.Normal, 0)
                    lineHeight: 1.4
                    color: VeltoColors.text
                }
            }
            KitIcon {
                visible: root.card.expandable
                glyph: root.expanded ? "expand_less" : "expand_more"
                tone: VeltoColors.muted
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.expanded && root.card.explanation !== ""
            implicitHeight: explanation.implicitHeight + 2 * Theme.spaceM
            radius: 12
            color: VeltoColors.paper

            AsmMarkdown {
                id: explanation

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                markdown: root.card.explanation
                fontSize: 13.5
                selectable: true
            }
        }
        AbstractButton {
            id: reference

            objectName: "reviewReference"
            Layout.fillWidth: true
            visible: root.expanded && root.card.reference !== ""
            implicitHeight: Math.max(40, refRow.implicitHeight)
            enabled: root.card.refUrl !== ""
            onClicked: root.referenceOpened(root.card.refUrl)
            Keys.onReturnPressed: event => UiKit.pressFromKeys(reference, event)
            Keys.onEnterPressed: event => UiKit.pressFromKeys(reference, event)

            contentItem: RowLayout {
                id: refRow

                spacing: Theme.spaceS

                KitIcon {
                    glyph: "gavel"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.kraftDark
                }
                Label {
                    Layout.fillWidth: true
                    text: root.card.reference
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.bodyMedium.family
                    font.pointSize: Theme.sans(12.5, Font.DemiBold, 0).pointSize
                    font.weight: Font.DemiBold
                    font.underline: root.card.refUrl !== ""
                    color: VeltoColors.kraftDark
                }
            }
        }
    }
}
