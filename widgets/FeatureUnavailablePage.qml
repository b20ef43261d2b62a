import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The one page shown for every screen whose feature is not part of this version: a heading, an
// icon, the sentence and a way back. The page keeps the route's location, so the sidebar still
// marks the area it was opened from.
Rectangle {
    id: root

    required property var route

    // Closes this page, or, when it is the first page of its area, goes to Home.
    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "featureUnavailable"
    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: "Belum tersedia"
        canGoBack: true
        onBack: root.leave()
    }
    Column {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        topPadding: Math.max(0, (height - body.implicitHeight) / 2 - bar.height / 2)

        Column {
            id: body

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeSheetWidth)
            spacing: Theme.spaceM

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: width
                radius: Theme.radiusFab
                color: VeltoColors.tint(VeltoColors.ink3, 0.1)
                Accessible.ignored: true

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "construction"
                    size: 30
                    tone: VeltoColors.ink3
                }
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleMedium
                text: "Fitur belum tersedia"
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "featureUnavailableText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
                text: "Fitur ini belum tersedia di versi ini."
            }
            KitButton {
                objectName: "featureUnavailableBack"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Kembali"
                glyph: Theme.iconBack
                onClicked: root.leave()
            }
        }
    }
}
