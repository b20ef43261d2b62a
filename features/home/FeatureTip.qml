import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A dismissible card that introduces one feature; once acknowledged it stays away for good
// (AppSettings.tipsSeen), wherever a tip with the same id is placed.
Item {
    id: root

    required property string tipId
    property string glyph: "lightbulb"
    property string title
    property string body
    property color tone: VeltoColors.info
    property string actionLabel
    property var action: null
    property real outerTop: 0
    readonly property bool shown: root.tipId.length > 0 && AppSettings.tipsSeen.indexOf(root.tipId) < 0 // qmllint disable

    objectName: "featureTip"
    implicitHeight: root.shown ? card.implicitHeight + root.outerTop : 0
    clip: true
    visible: root.implicitHeight > 0

    Behavior on implicitHeight  {
        NumberAnimation {
            duration: Theme.motionNormal
            easing.type: Easing.OutCubic // qmllint disable
        }
    }

    Rectangle {
        id: card

        y: root.outerTop
        width: root.width
        implicitHeight: layout.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusCard
        color: Qt.tint(VeltoColors.surface, VeltoColors.tint(root.tone, 0.08))
        border.width: 1
        border.color: VeltoColors.tint(root.tone, 0.35)
        Accessible.role: Accessible.Grouping
        Accessible.name: "Tips: " + root.title

        RowLayout {
            id: layout

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceM

            Rectangle {
                Layout.alignment: Qt.AlignTop // qmllint disable
                Layout.preferredWidth: HomeMetrics.tipSquare
                Layout.preferredHeight: HomeMetrics.tipSquare
                radius: Theme.radiusSmall
                color: VeltoColors.tint(root.tone, 0.14)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.glyph
                    size: Theme.sizeIconSmall
                    tone: root.tone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Rectangle {
                        Layout.alignment: Qt.AlignTop // qmllint disable
                        implicitWidth: newLabel.implicitWidth + 2 * Theme.spaceBadgeX
                        implicitHeight: newLabel.implicitHeight + 2 * Theme.spaceBadgeY
                        radius: Theme.radiusTag
                        color: root.tone

                        Text {
                            id: newLabel

                            anchors.centerIn: parent
                            text: "BARU"
                            textFormat: Text.PlainText
                            color: HomeMetrics.onColour
                            font: Theme.badgeLabel
                        }
                    }
                    Label {
                        objectName: "tipTitle"
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: root.body
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    spacing: Theme.spaceS

                    TextLinkButton {
                        objectName: "tipAction"
                        visible: root.actionLabel.length > 0 && root.action !== null
                        text: root.actionLabel
                        ink: root.tone
                        onClicked: {
                            AppSettings.markTipSeen(root.tipId);
                            root.action(); // qmllint disable
                        }
                    }
                    TextLinkButton {
                        objectName: "tipGotIt"
                        text: "Mengerti"
                        ink: VeltoColors.muted
                        onClicked: AppSettings.markTipSeen(root.tipId)
                    }
                }
            }
            RoundIconButton {
                objectName: "tipClose"
                Layout.alignment: Qt.AlignTop // qmllint disable
                glyph: Theme.iconClose
                tooltip: "Tutup tips"
                fill: Theme.transparent
                iconSize: Theme.sizeIconSmall
                onClicked: AppSettings.markTipSeen(root.tipId)
            }
        }
    }
}
