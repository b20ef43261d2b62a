import QtQuick
import QtQuick.Controls
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One banner filling its page: the theme's gradient, the picture or two decorative circles, the
// title, the subtitle and the link pill.
AbstractButton {
    id: root

    required property var modelData

    signal open(string link)

    readonly property bool hasImage: root.modelData.imageUrl.length > 0 && picture.status !== Image.Error
    readonly property bool hasLink: root.modelData.link.length > 0

    objectName: "bannerPage_" + root.modelData.id
    enabled: root.hasLink
    focusPolicy: root.hasLink ? Qt.StrongFocus : Qt.NoFocus
    Accessible.role: root.hasLink ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.modelData.accessibleLabel
    onClicked: root.open(root.modelData.link)

    background: DiagonalGradient {
        startColor: root.modelData.gradientStart
        endColor: root.modelData.gradientEnd
    }
    contentItem: Item {
        clip: true

        Rectangle {
            visible: !root.hasImage
            x: parent.width - 150 + 30
            y: -30
            width: 150
            height: 150
            radius: 75
            color: Theme.fade(Theme.bannerInk, 0.07)
        }
        Rectangle {
            visible: !root.hasImage
            x: parent.width - 40 - 120
            y: parent.height - 120 + 50
            width: 120
            height: 120
            radius: 60
            color: Theme.fade(Theme.bannerInk, 0.06)
        }
        Image {
            id: picture

            anchors.fill: parent
            visible: root.modelData.imageUrl.length > 0 && status === Image.Ready
            source: root.modelData.imageUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            anchors.fill: parent
            visible: picture.visible && (root.modelData.title.length > 0 || root.modelData.subtitle.length > 0)
            gradient: Gradient {
                GradientStop {
                    position: 0.35
                    color: Theme.transparent
                }
                GradientStop {
                    position: 1
                    color: Theme.bannerScrim
                }
            }
        }
        Column {
            x: Theme.spaceLXl
            width: parent.width - 2 * Theme.spaceLXl
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            spacing: 3

            Label {
                objectName: "bannerTitle"
                width: parent.width
                text: root.modelData.title
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: Theme.bannerInk
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.15
            }
            Label {
                width: parent.width
                visible: root.modelData.subtitle.length > 0
                text: root.modelData.subtitle
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: Theme.fade(Theme.bannerInk, 0.86)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                width: 1
                height: 7
                visible: root.hasLink
            }
            Rectangle {
                objectName: "bannerLinkPill"
                visible: root.hasLink
                width: pillRow.implicitWidth + 2 * Theme.spaceM
                height: pillRow.implicitHeight + Theme.spaceXsS * 2
                radius: Theme.radiusPill
                color: Theme.bannerInk

                Row {
                    id: pillRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    Label {
                        objectName: "bannerLinkLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.modelData.linkLabel
                        textFormat: Text.PlainText
                        font: Theme.badgeLabel
                        color: Theme.nearBlack
                    }
                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "arrow_forward"
                        size: 14
                        tone: Theme.nearBlack
                    }
                }
            }
        }
    }
}
