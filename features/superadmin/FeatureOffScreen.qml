import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// Where a switched-off feature leads: its name, the server's message or the standard text, the
// way home and a new check. When the check finds the feature on again, the way back to where the
// user was going. Everything follows the feature set; the page keeps nothing of its own.
Rectangle {
    id: root

    property string key
    property var from: null
    readonly property var view: {
        SuperadminUi.featuresRevision;
        return SuperadminUi.featureOffView(root.key, root.from);
    }

    objectName: "featureOffScreen"
    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        canGoBack: true
        onBack: {
            if (!VeltoOneAppState.back())
                VeltoOneAppState.router.go("/");
        }
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, body.implicitHeight + 2 * Theme.spaceXxl)
        clip: true

        FadeSlideIn {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXxl, 420)
            height: body.implicitHeight

            Column {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 76
                    height: 76
                    radius: 22
                    color: VeltoColors.tint(VeltoColors.ink3, 0.1)
                    Accessible.ignored: true
                    scale: 1

                    NumberAnimation on scale {
                        from: 0.8
                        to: 1
                        duration: 280
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation on opacity {
                        from: 0
                        to: 1
                        duration: 280
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        glyph: root.view.glyph
                        size: 34
                        tone: VeltoColors.ink3
                    }
                }
                Label {
                    objectName: "featureOffTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.headlineSmall
                    text: root.view.title
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "featureOffText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                    text: root.view.text
                }
                AccentButton {
                    objectName: "featureOffMain"
                    width: parent.width
                    text: root.view.button
                    glyph: root.view.buttonGlyph
                    onClicked: VeltoOneAppState.router.go(root.view.target)
                }
                TextLinkButton {
                    objectName: "featureOffCheck"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Periksa lagi"
                    glyph: "refresh"
                    onClicked: SuperadminUi.refreshFeatures(true)
                }
            }
        }
    }
}
