import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Shown in place of a part of a screen that failed to build: a bandage, the title, the message,
// "Coba lagi" and "Kembali". It sets its own background, text style and direction, so it also
// works where no theme or direction is set; it scales down into a space smaller than itself.
Rectangle {
    id: root

    required property ErrorViewState viewState

    // Fixed measures of this view (logical pixels).
    readonly property int maxContentWidth: 340
    readonly property int margin: Theme.spaceXl
    readonly property int badgeSize: 56
    readonly property int buttonGap: Theme.spaceSM
    readonly property real lineHeightRatio: 1.35

    color: VeltoColors.paper
    clip: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Column {
        id: content

        objectName: "errorContent"
        readonly property real fit: Math.min(1, root.width / Math.max(1, implicitWidth), root.height / Math.max(1, implicitHeight))

        anchors.centerIn: parent
        width: root.maxContentWidth
        padding: root.margin
        spacing: root.buttonGap
        scale: fit

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.badgeSize
            height: root.badgeSize
            radius: width / 2
            color: VeltoColors.tabSoft

            KitIcon {
                anchors.centerIn: parent
                glyph: Theme.iconBandage
                tone: Theme.accent
                size: root.badgeSize / 2
            }
        }
        Label {
            objectName: "errorTitle"
            width: parent.width - 2 * root.margin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.viewState.title
            color: VeltoColors.text
            font: Theme.errorTitle
            lineHeight: root.lineHeightRatio
        }
        Label {
            objectName: "errorMessage"
            width: parent.width - 2 * root.margin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.viewState.message
            color: VeltoColors.muted
            font: Theme.bodyCompact
            lineHeight: root.lineHeightRatio
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.buttonGap

            ErrorViewButton {
                objectName: "errorRetry"
                text: "Coba lagi"
                primary: true
                onClicked: root.viewState.retry()
            }
            ErrorViewButton {
                objectName: "errorBack"
                text: "Kembali"
                onClicked: root.viewState.back()
            }
        }
    }
}
