import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Home

// The floating button to the assistant; it steps aside while the navigation bar is hidden.
AbstractButton {
    id: root

    readonly property bool barShown: NavBarController.visible

    objectName: "assistantFab"
    implicitHeight: HomeMetrics.fabHeight
    implicitWidth: fabRow.implicitWidth + 2 * Theme.spaceXl
    enabled: root.barShown
    opacity: root.barShown ? 1 : 0
    transform: Translate {
        y: root.barShown ? 0 : 2 * root.height

        Behavior on y  {
            NumberAnimation {
                duration: Theme.motionNormal
                easing.type: Easing.OutCubic // qmllint disable
            }
        }
    }
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: "Resepsionis"
    ToolTip.visible: root.hovered
    ToolTip.text: "Asisten VELTO — meja resepsionis"
    ToolTip.delay: Theme.motionTooltipDelay
    onClicked: {
        FeatureKit.recordUse("assistant");
        FeatureKit.push("/assistant");
    }

    Behavior on opacity  {
        NumberAnimation {
            duration: Theme.motionNormal
            easing.type: Easing.OutCubic // qmllint disable
        }
    }

    // Ink on paper in the light theme; in the dark one the ink is a pale grey that reads as a
    // disabled control, so the button takes the brand's accent there.
    readonly property color fill: VeltoColors.isDark ? Theme.accent : VeltoColors.ink
    readonly property color fillInk: VeltoColors.isDark ? Theme.textOnAccent : VeltoColors.paper

    background: Rectangle {
        radius: Theme.radiusFab
        color: root.down ? Qt.darker(root.fill, 1.2) : root.fill
    }
    contentItem: Item { // qmllint disable
        Row {
            id: fabRow

            anchors.centerIn: parent
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "support_agent"
                tone: root.fillInk
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "Resepsionis"
                textFormat: Text.PlainText
                font: Theme.filledButton
                color: root.fillInk
            }
        }
    }
}
